#pragma once
// The whole game in one test: the start-up, "Main" and restarts in the same
// data folder, with every window of the game opened by its key the way its
// openers open it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/registry/ManagersHolder.h"
#include "framework/save/SaveSystem.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/window/UIWindow.h"
#include "framework/ui/window/WindowArgs.h"
#include "framework/ui/window/WindowsManager.h"
#include "tests/support/EngineTest.h"

namespace game_run {

class GameRunTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void Run(double seconds);
  static void Launch(double seconds);
  // `between` runs once the game has closed (and saved), before it starts again.
  void Restart(double seconds, const std::function<void()>& between = {});
  // Taps Accept on the privacy policy when it is asked.
  static bool AcceptPrivacyIfAsked();
  // A new player's first start, as far as "Main".
  void PlayFirstRun();

  static Managers::DataStorage* Store();
  static Managers::SaveSystem::SaveSystem* Saves();
  static GameCore::UI::WindowSystem::WindowsManager* Windows();
  static std::string Scene();

  struct WindowCase {
    std::string key;
    GameCore::UI::WindowSystem::WindowArgs args;
  };
  // Every window key with a template, with the arguments its openers give it.
  static std::vector<WindowCase> EveryWindow();
  // Opens a window and lets it appear; null when it did not open.
  static GameCore::UI::WindowSystem::UIWindow* OpenAndShow(const WindowCase& window);
  // Closes a window still open and lets it go.
  static void CloseIfOpen(const std::string& key);
};

}  // namespace game_run
