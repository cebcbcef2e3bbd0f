/*
 * Passes the bar's clicks and the window's own requests on to the manager, which does the closing;
 * until Init has stored a manager, Close only raises its event and Back does nothing.
 */
#include "framework/ui/window/UIWindow.h"

#include "framework/ui/window/WindowBack.h"

namespace GameCore::UI::WindowSystem {

void UIWindow::Awake() {
  if (WindowBack* bar = back.get()) {
    bar->OnBackClickEvent += engine::Bind<&UIWindow::Back>(this);
    bar->OnCloseClickEvent += engine::Bind<&UIWindow::Close>(this);
  }
}

void UIWindow::Init(IWindowManager* winManager, const WindowArgs&) { _wManager = winManager; }

void UIWindow::Close() {
  if (OnCloseWindow.HasHandlers()) OnCloseWindow.Invoke();
  if (_wManager) _wManager->Close(windowKey);
}

void UIWindow::Back() {
  if (_wManager) _wManager->Back(windowKey);
}

}  // namespace GameCore::UI::WindowSystem
