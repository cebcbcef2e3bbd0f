#pragma once
// The new girl's notice ("NewGirlWindow"): its button leads to her card game
// ("CardGameWindow" with her id, set on the template).
#include "framework/registry/GameManagerReference.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "framework/ui/window/IWindowManager.h"

namespace UI::Windows {

class NewGirlWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  // The girl the window's button leads to.
  int girlId = 0;

  void OpenCardGame(int id);
  void OnPlayClicked() { OpenCardGame(girlId); }

 private:
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowsManager;
};

}  // namespace UI::Windows
