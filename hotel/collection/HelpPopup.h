#pragma once
// The collection window's help: a pop-in panel inside the window, shown
// and hidden without the window manager.
#include <string>

#include "framework/ui/window/AnimatedWindow.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows {

class HelpPopup : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  engine::Ref<engine::ui::Text> infoText;

  using AnimatedWindow::Init;
  void Enable();
  void Init(const std::string& text);
  // Pops out and hides itself; no window closes.
  void Disable();
  void Close() override { Disable(); }
  void Back() override { Disable(); }
};

}  // namespace UI::Windows
