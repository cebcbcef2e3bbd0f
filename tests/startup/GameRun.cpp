/*
 * Drives the whole game for tests by stepping the engine by hand, so game time passes only while a
 * helper runs frames. A launch loads the start-up scene, and the first-run path goes on from there
 * through the privacy question to "Main". Manager lookups go through the shared registry at each
 * call, so nothing found before a restart is carried over by these helpers. The window helpers
 * work as a chain: a list of keys with arguments is built, each entry is opened and given frames,
 * then closed again.
 */
#include "tests/startup/GameRun.h"

#include "framework/ui/window/WindowsList.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/async/Worker.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/controls/Button.h"
#include "slots/model/SlotsType.h"
#include "startup/GameEntry.h"
#include "startup/Scenes.h"

namespace game_run {

using GameCore::ManagersHolder;
using GameCore::UI::WindowSystem::WindowsList;

void GameRunTest::SetUp() {
  EngineTest::SetUp();
  engine::LocalizationManager::SetLanguageAndCode("English", "en");
  GameCore::Scenes::RegisterAll();
}

void GameRunTest::TearDown() {
  // The factory is reached through a static accessor, so one set by a test would otherwise stay in
  // place for the next test.
  GameCore::GameEntry::serverFactory() = nullptr;
  EngineTest::TearDown();
}

void GameRunTest::Run(double seconds) {
  // Counts 60 frames to the second, and adding 0.5 before the cast rounds to the nearest frame:
  // 0.1 gives 6.5, cut to 6, and 0.5 gives 30.5, cut to 30.
  const int frames = static_cast<int>(seconds * 60 + 0.5);
  for (int i = 0; i < frames; ++i) engine::Engine::Step();
}

void GameRunTest::Launch(double seconds) {
  engine::SceneManager::LoadScene(GameCore::Scenes::Startup);
  Run(seconds);
}

void GameRunTest::Restart(double seconds, const std::function<void()>& between) {
  engine::Engine::Shutdown();
  // Lets background work finish before `between` runs, so that a pending write can't land on top
  // of files the callback edits.
  engine::Worker::WaitIdle();
  if (between) between();
  engine::Engine::Reset();
  // The data path and the scenes are set up again after the reset and before the launch, which
  // needs both: the path leads the new run to the old run's files.
  engine::Application::SetPersistentDataPath(DataDir().string());
  GameCore::Scenes::RegisterAll();
  Launch(seconds);
}

bool GameRunTest::AcceptPrivacyIfAsked() {
  engine::GameObject* accept = engine::GameObject::Find("AcceptButton");
  if (!accept) return false;
  accept->GetComponent<engine::ui::Button>()->onClick().Invoke();
  return true;
}

void GameRunTest::PlayFirstRun() {
  Launch(0.5);
  // A failed assertion leaves only this method, so a calling test goes on with its next line.
  ASSERT_TRUE(AcceptPrivacyIfAsked());
  Run(3);
  ASSERT_EQ(Scene(), "Main");
}

Managers::DataStorage* GameRunTest::Store() {
  // Starts as null, so a lookup that finds no manager hands null to the caller.
  Managers::DataStorage* store = nullptr;
  ManagersHolder::TryGetManager(store);
  return store;
}

Managers::SaveSystem::SaveSystem* GameRunTest::Saves() {
  Managers::SaveSystem::SaveSystem* saves = nullptr;
  ManagersHolder::TryGetManager(saves);
  return saves;
}

GameCore::UI::WindowSystem::WindowsManager* GameRunTest::Windows() {
  GameCore::UI::WindowSystem::WindowsManager* windows = nullptr;
  ManagersHolder::TryGetManager(windows);
  return windows;
}

std::string GameRunTest::Scene() { return engine::SceneManager::GetActiveScene().name(); }

std::vector<GameRunTest::WindowCase> GameRunTest::EveryWindow() {
  using Args = GameCore::UI::WindowSystem::WindowArgs;
  const engine::Action<> nothing = [] {};
  const engine::Action<bool> nothingWithFlag = [](bool) {};
  // Translated at the time of the call, so the list has to be built again after a change of
  // language.
  const std::string title = engine::LocalizationManager::GetTranslation("UIMetaHeads/WARNING");
  const std::string text = engine::LocalizationManager::GetTranslation("UIMetaTexts/UNABLE_TO_CONNECT");
  std::vector<WindowCase> cases;
  for (const char* key : WindowsList::AllKeys) {
    if (!engine::Resources::HasPrefab(GameCore::UI::WindowSystem::WindowsManager::WindowPath(key))) continue;
    // The copy makes the comparisons below look at characters rather than at pointers.
    const std::string k = key;
    // Stays empty for a key that no branch names, and the window is then opened without arguments.
    Args args;
    if (k == WindowsList::PrivacyPolicyWindow) args = {nothing};
    else if (k == WindowsList::BoosterPopup) args = {0, 1, -1, nothing};
    else if (k == WindowsList::ResetBonusWindow || k == WindowsList::WelcomeBackWindow) args = {bignum::BigInteger(12500)};
    else if (k == WindowsList::WarningPopup) args = {title, text, nothing};
    else if (k == WindowsList::UnlockGirlInfoPopUp)
      args = {engine::LocalizationManager::GetTranslation("UIMetaHeads/LOCKED"),
              engine::LocalizationManager::GetTranslation("UIMetaTexts/TO_START_TEX"), 500, nothing};
    else if (k == WindowsList::AliceBonusGameWindow) args = {120, 50, false, nothing, nothing, nothing};
    else if (k == WindowsList::WildWestBonusGameWindow) args = {120, 50, false, nothingWithFlag, nothing, nothing};
    else if (k == WindowsList::SlotsInfoWindow) args = {Tavrin::MiniGames::Slots::Data::SlotsType::Egypt};
    else if (k == WindowsList::AdsRewardWindow) args = {5, nothing};
    // The HUD's crystals button opens the shop on its in-app tab.
    else if (k == WindowsList::ShopWindow) args = {4};
    cases.push_back({k, std::move(args)});
  }
  return cases;
}

GameCore::UI::WindowSystem::UIWindow* GameRunTest::OpenAndShow(const WindowCase& window) {
  GameCore::UI::WindowSystem::WindowsManager* windows = Windows();
  if (!windows) return nullptr;
  windows->Open(window.key, window.args);
  // 30 frames pass before the window is looked up.
  Run(0.5);
  return windows->GetWindow(window.key);
}

void GameRunTest::CloseIfOpen(const std::string& key) {
  GameCore::UI::WindowSystem::WindowsManager* windows = Windows();
  if (windows && windows->IsOpen(key)) windows->Close(key);
  // The frames run even when nothing was open to close.
  Run(0.1);
}

}  // namespace game_run
