/*
 * Closes the notice, then opens the card game through the registered window manager or, without
 * one, the inherited _wManager.
 */
#include "hotel/windows/NewGirlWindow.h"

#include "framework/ui/window/WindowsList.h"

namespace UI::Windows {

void NewGirlWindow::OpenCardGame(int id) {
  Close();
  GameCore::UI::WindowSystem::IWindowManager* windows = _windowsManager.Value();
  if (!windows) windows = _wManager;
  if (windows) windows->Open(GameCore::UI::WindowSystem::WindowsList::CardGameWindow, {id});
}

}  // namespace UI::Windows
