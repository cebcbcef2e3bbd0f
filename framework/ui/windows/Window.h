#pragma once
// The one-button popup: argument [action] (an engine::Action<>), run when
// the button is clicked, at once, while the window pops out. The privacy
// window opened at start-up is such a window. The button acts once: clicks
// while the window is already closing do nothing.
#include "framework/ui/window/AnimatedWindow.h"

namespace GameCore::UI::WindowSystem {

class Window : public AnimatedWindow {
 public:
  engine::Action<> onCloseClicked;

  void Init(IWindowManager* winManager, const WindowArgs& args) override;
  // Bound to the window's button.
  void OnCloseClicked();

 private:
  bool clicked_ = false;
};

}  // namespace GameCore::UI::WindowSystem
