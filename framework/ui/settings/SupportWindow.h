#pragma once
// The support window: composes a support mail with the technical details and
// the player's message, hands it to the platform's mail client and closes.
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "framework/server/IServer.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows {

class SupportWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  engine::Ref<engine::ui::Button> sendButton, cancelButton;
  engine::Ref<engine::ui::InputField> inputField;
  engine::Ref<engine::ui::Text> idText;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;

  // Form-style URL encoding (a blank becomes "+"), then every "+" as "%20".
  static std::string MyEscapeURL(const std::string& text);
  // The mailto address of a message.
  static std::string MailUrl(const std::string& address, const std::string& userId, const std::string& message);

 protected:
  void OnDestroy() override;

 private:
  void OnSend();
  void OnCancel();
  std::string UserId();

  GameCore::GameManagerReference<GameServer::IServer> _serverConnection;
};

}  // namespace UI::Windows
