/*
 * Turns the player's text into a mailto address and has the platform open it. Init wires the two
 * buttons and shows the user's id; OnSend reads the field, detaches itself, builds the address and
 * closes the window. Cancelling goes through the same Close, and OnDestroy removes the handlers
 * that are left.
 */
#include "framework/ui/settings/SupportWindow.h"

#include "framework/settings/GameSettings.h"
#include "platform/engine/app/Application.h"
#include "platform/services/web/WebUtility.h"

namespace UI::Windows {

std::string SupportWindow::MyEscapeURL(const std::string& text) {
  std::string escaped = engine::WebUtility::EscapeURL(text);
  std::string out;
  out.reserve(escaped.size());
  // A typed plus is already %2B after EscapeURL, so a + found here stands for a blank: "a b+c"
  // becomes "a+b%2Bc", then "a%20b%2Bc". Mail clients may show a + in a mailto address literally.
  for (char c : escaped) {
    if (c == '+') out += "%20";
    else out += c;
  }
  return out;
}

std::string SupportWindow::MailUrl(const std::string& address, const std::string& userId, const std::string& message) {
  const std::string subject = MyEscapeURL("SUPPORT/PELLUCIA");
  const std::string body = MyEscapeURL("\n\n\n\n________\n\n Technical Information \n\nModel: " +
                                       engine::Application::deviceModel() +
                                       "\n\nOS: " + engine::Application::operatingSystem() + "\n\nUUID: " + userId +
                                       "\n\n________\n\n" + message);
  // Subject and body are escaped before they are joined, so an & in the message cannot end the
  // body early. The address goes in as it is.
  return "mailto:" + address + "?subject=" + subject + "&body=" + body;
}

std::string SupportWindow::UserId() {
  GameServer::IServer* server = _serverConnection.Value();
  // No server and a server without an id both give an empty string.
  return server ? server->UserId().value_or("") : std::string();
}

void SupportWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                         const GameCore::UI::WindowSystem::WindowArgs& args) {
  _wManager = winManager;
  if (auto* id = idText.get()) id->SetText("id: " + UserId());
  if (auto* b = sendButton.get()) b->onClick().AddListener(engine::Bind<&SupportWindow::OnSend>(this));
  if (auto* b = cancelButton.get()) b->onClick().AddListener(engine::Bind<&SupportWindow::OnCancel>(this));
}

void SupportWindow::OnSend() {
  // Without an input field the mail is still composed, with an empty message.
  const std::string message = inputField ? inputField->text() : std::string();
  // One mail per window: a second tap during the pop-out sends nothing.
  if (auto* b = sendButton.get()) b->onClick().RemoveListener(engine::Bind<&SupportWindow::OnSend>(this));
  engine::Application::OpenURL(MailUrl(GameCore::GameSettings::Current().supportAddress, UserId(), message));
  Close();
}

void SupportWindow::OnCancel() { Close(); }

void SupportWindow::OnDestroy() {
  if (auto* b = sendButton.get()) b->onClick().RemoveListener(engine::Bind<&SupportWindow::OnSend>(this));
  if (auto* b = cancelButton.get()) b->onClick().RemoveListener(engine::Bind<&SupportWindow::OnCancel>(this));
}

}  // namespace UI::Windows
