/*
 * Keeps the messenger and the request it was opened with, and closes itself on the first success.
 */
#include "minigames/friends/WaitForServerWindow.h"

#include "framework/registry/ManagersHolder.h"

namespace FriendInvite {

using GameCore::UI::WindowSystem::ArgAt;

void WaitForServerWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                               const GameCore::UI::WindowSystem::WindowArgs& args) {
  UIWindow::Init(winManager, args);
  GameServer::IServer* server = nullptr;
  // Without a server the request is not kept either, so both stay empty.
  if (!GameCore::ManagersHolder::TryGetManager(server)) return;
  _server = server->ServerCommunication();
  if (const auto* request = ArgAt<SendRequestParams>(args, 0)) _request = *request;
}

void WaitForServerWindow::OnSuccess(const std::string&) {
  // The flag is set before Close, so a repeated success cannot close the window twice.
  if (_closing) return;
  _closing = true;
  Close();
}

void WaitForServerWindow::OnFail(const GameServer::ErrorValue&) {}

}  // namespace FriendInvite
