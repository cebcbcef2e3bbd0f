#pragma once
// The message box "WarningPopUp": arguments [string title, string text,
// optional action run on close], each used only when present and of its
// type (strings as std::string, actions as engine::Action<>). The title goes
// to the bar's title label; the OK button closes the window.
#include "framework/ui/window/AnimatedWindow.h"
#include "platform/ui/graphics/Text.h"

namespace GameCore::UI::WindowSystem {

class WarningPopUp : public AnimatedWindow {
 public:
  engine::Ref<engine::ui::Text> infoTitle;
  engine::Ref<engine::ui::Text> infoText;

  void Init(IWindowManager* winManager, const WindowArgs& args) override;
  // Bound to the OK button.
  void OnOkClick();
};

}  // namespace GameCore::UI::WindowSystem
