#pragma once
// A plain window that stands for one server request under way: Init keeps
// the window manager and, when a game server is registered, that server's
// command messenger and args[0] as the request (a SendRequestParams). It
// sends nothing itself. OnSuccess with a string closes it; OnFail changes
// nothing. No part of the game opens it.
#include <memory>
#include <optional>
#include <string>

#include "framework/server/BaseDTO.h"
#include "framework/server/ErrorValue.h"
#include "framework/server/IServer.h"
#include "framework/ui/window/UIWindow.h"

namespace FriendInvite {

class WaitForServerWindow : public GameCore::UI::WindowSystem::UIWindow {
 public:
  static constexpr const char* WindowKey = "WaitForServerWindow";

  // The request the window waits for: its command and its body.
  struct SendRequestParams {
    std::string Query;
    std::shared_ptr<const GameServer::BaseDTO> Payload;
  };

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;

  void OnSuccess(const std::string& value);
  void OnFail(const GameServer::ErrorValue& error);

  GameServer::IServerCommunication* Server() const { return _server; }
  const std::optional<SendRequestParams>& Request() const { return _request; }

 private:
  GameServer::IServerCommunication* _server = nullptr;
  std::optional<SendRequestParams> _request;
  bool _closing = false;
};

}  // namespace FriendInvite
