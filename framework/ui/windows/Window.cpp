/*
 * Keeps the action passed in and runs it on the first click.
 */
#include "framework/ui/windows/Window.h"

namespace GameCore::UI::WindowSystem {

void Window::Init(IWindowManager* winManager, const WindowArgs& args) {
  _wManager = winManager;
  if (const auto* action = ArgAt<engine::Action<>>(args, 0)) onCloseClicked = *action;
}

void Window::OnCloseClicked() {
  if (clicked_) return;
  // Set before closing, so a repeated call during Close or the action returns early.
  clicked_ = true;
  Close();
  if (onCloseClicked) onCloseClicked();
}

}  // namespace GameCore::UI::WindowSystem
