/*
 * Builds a working set of services for a test and gives it short helpers to drive them. SetUp
 * registers the services with the holder, then creates the window manager and the templates; a
 * test adds more with StartAds or StartRooms, opens a window with Open and reads the outcome from
 * the wallet, the storage or the signals. Work that takes time goes on in the frames that a helper
 * or the test runs. Saved values and configurations meant for a window have to be in place before
 * it is opened.
 */
#pragma once
// The mini-games' test fixture: the services of the start-up that the wheel,
// the calendar, the locks and the quiz use (signal bus, key-value store,
// configurations written from the built-in defaults, game clock, wallet,
// reward manager), a real window manager on an overlay canvas with the
// mini-game templates, and on request the rewarded videos and the rooms.
// "BoosterPopup" is a small recording window here.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/boosters/RewardManager.h"
#include "economy/currency/Wallet.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/RoomsHolder.h"
#include "economy/upgrades/TempUpgradesManager.h"
#include "economy/upgrades/UpgradesManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/storage/DataStorageKeys.h"
#include "framework/time/TimeProvider.h"
#include "framework/ui/window/UIWindow.h"
#include "framework/ui/window/WindowsManager.h"
#include "framework/ui/windows/FrameworkWindowTemplates.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "minigames/SavedTypes.h"
#include "minigames/templates/MinigameTemplates.h"
#include "online/ads/AdsRewardManager.h"
#include "online/ads/VideoAd.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Clock.h"
#include "platform/services/ads/AdMediation.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/events/PointerInput.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SignalRecorder.h"

namespace minigames_test {

using bignum::BigInteger;
using Currency::CurrencyType;
using GameCore::ManagersHolder;
using GameCore::UI::WindowSystem::WindowArgs;
using Managers::DataStorageKeys;

using testing_support::Recorder;

// Stands for the chest popup: remembers the arguments of every opening.
class RecordingPopup : public GameCore::UI::WindowSystem::UIWindow {
 public:
  // The list is static because the window manager creates the popup, so a test has no object to
  // ask beforehand. It outlives a single test, which is why SetUp clears it.
  static std::vector<WindowArgs>& Openings() {
    static std::vector<WindowArgs> openings;
    return openings;
  }
  void Init(GameCore::UI::WindowSystem::IWindowManager* manager, const WindowArgs& args) override {
    UIWindow::Init(manager, args);
    Openings().push_back(args);
  }
};

// Every room the same; one girl per room, all unlocked.
inline std::string LevelsConfig(int income = 10, int cycleTime = 2) {
  std::string rooms;
  // Room ids run from 1 to 27, while the map in PuzzleConfig runs from 0 to 26.
  for (int id = 1; id <= 27; ++id)
    rooms += std::string(id > 1 ? "," : "") + R"({"roomId":)" + std::to_string(id) + R"(,"offset":50,"cycleTime":)" +
             std::to_string(cycleTime) + R"(,"startUpgradePrice":"100","upgradePriceCoef":1.1,"startIncome":)" +
             std::to_string(income) + "}";
  return R"({"globalUpgradeCoef":1,"roomConfigs":[)" + rooms + "]}";
}

inline std::string PuzzleConfig() {
  std::string map;
  for (int i = 0; i < 27; ++i) map += (i ? "," : "") + std::to_string(i);
  return R"({"puzzleData":[{"count":4,"level":0},{"count":6,"level":1},{"count":4,"level":2}],"roomCount":27,)"
         R"("openedRoomCount":27,"roomPuzzleMap":[)" +
         map + "]}";
}

inline engine::DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return engine::DateTime(year, month, day, hour, minute, second, 0, engine::DateTimeKind::Local);
}

class MinigamesTest : public testing_support::EngineTest {
 protected:
  static constexpr const char* AdUnit = "test-unit";

  void SetUp() override {
    EngineTest::SetUp();
    // Comes before the storage is created, so that the saved types are known before a test stores
    // or reads such an object.
    MiniGames::RegisterSavedTypes();
    engine::LocalizationManager::SetLanguageAndCode("English", "en");
    engine::ui::Screen::SetResolution(1920, 1080);
    // A fixed seed, so that draws from this generator repeat from run to run.
    engine::Random::InitState(7);
    RecordingPopup::Openings().clear();

    bus = std::make_shared<GameCore::SignalSystem>();
    ManagersHolder::AddManager(bus);
    storage = std::make_shared<Managers::DataStorage>();
    ManagersHolder::AddManager(storage);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    // Init runs as a task, so frames are run until it is done, for at most a second, and the
    // manager is registered after that. A failed ASSERT in SetUp also keeps the test body from
    // running.
    engine::Task<> written = configs->Init();
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return written.IsCompleted(); }, 1.0));
    ASSERT_FALSE(written.IsFaulted());
    ManagersHolder::AddManager(configs);
    ManagersHolder::AddManager(std::make_shared<PelluxUtils::TimeProvider>());
    wallet = std::make_shared<Currency::Wallet>();
    ManagersHolder::AddManager(wallet);
    rewards = std::make_shared<Boosters::RewardManager>();
    ManagersHolder::AddManager(rewards);

    canvas = engine::ui::RectTransform::Create<engine::ui::Canvas>("Canvas");
    windows = engine::ui::RectTransform::Create<GameCore::UI::WindowSystem::WindowsManager>("Windows", canvas->transform());
    GameCore::UI::WindowSystem::WindowTemplate::Stretch(static_cast<engine::ui::RectTransform*>(windows->transform()));
    GameCore::UI::RegisterFrameworkWindowTemplates();
    Minigames::MinigameTemplates::Register();
    // The path comes from the window manager, so that opening this key finds the recording window.
    // The factory builds a new root at each call.
    engine::Resources::RegisterPrefab(GameCore::UI::WindowSystem::WindowsManager::WindowPath("BoosterPopup"), [] {
      return GameCore::UI::WindowSystem::WindowTemplate::CreateRoot<RecordingPopup>("BoosterPopup")->gameObject();
    });
    engine::Engine::RunFrames(1);
  }

  // The rewarded videos as the start-up creates them, with an ad loaded.
  void StartAds() {
    videoAd = std::make_shared<Ads::VideoAd>();
    videoAd->Init("test-key", AdUnit);
    ManagersHolder::AddManager(videoAd);
    adsRewards = std::make_shared<Ads::AdsRewardManager>();
    ManagersHolder::AddManager(adsRewards);
    // Loading takes some frames, and tests that start a video count on a loaded ad. A failed
    // ASSERT leaves just this helper; the test itself goes on.
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return videoAd->IsAdLoaded(); }, 3.0));
  }
  // Pays out the ad on screen.
  void FinishAd() {
    // The frame before lets a video that was just asked for get on screen; the two after let the
    // reward reach its receivers.
    engine::Engine::RunFrames(1);
    ASSERT_TRUE(engine::AdMediation::CompleteShowingAd());
    engine::Engine::RunFrames(2);
  }

  // The upgrades, puzzles and rooms, loaded, as the start-up creates them.
  void StartRooms(const std::string& levels = LevelsConfig()) {
    // Both configurations are set before the upgrades, puzzles and rooms are created, so that
    // these find the test's values.
    configs->SetLocalConfig("LevelsConfig", levels);
    configs->SetLocalConfig("PuzzleHolder", PuzzleConfig());
    upgrades = std::make_shared<Managers::Upgrades::UpgradesManager>();
    ManagersHolder::AddManager(upgrades);
    engine::GameObject* boostsObject = engine::GameObject::Create("TempUpgradesManager");
    auto* boosts = boostsObject->AddComponent<Managers::Upgrades::TempUpgradesManager>();
    ManagersHolder::AddManager(boosts);
    puzzles = std::make_shared<Puzzle::PuzzleCollection>();
    ManagersHolder::AddManager(puzzles);
    rooms = engine::GameObject::Create("RoomsHolder")->AddComponent<Gameplay::Locations::Rooms::RoomsHolder>();
    ManagersHolder::AddManager(rooms);
    // Restores the boosts with no time elapsed, after the rooms are registered. The rooms then
    // finish loading over the next frames.
    boosts->Restore(false, engine::TimeSpan::Zero());
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return !rooms->IsLoading(); }, 2.0));
  }

  // Opens a window through the manager and waits for it.
  template <class T>
  T* Open(const std::string& key, WindowArgs args = {}) {
    // A window that does not appear within a second, or is not a T, comes back as null, so callers
    // check the result. The two extra frames let a new window settle before it is used.
    windows->Open(key, std::move(args));
    engine::Engine::RunUntil([&] { return windows->GetWindow(key) != nullptr; }, 1.0);
    engine::Engine::RunFrames(2);
    return dynamic_cast<T*>(windows->GetWindow(key));
  }
  bool IsOpen(const std::string& key) const { return windows->GetWindow(key) != nullptr; }

  template <class C>
  static bool Tap(const C* component) {
    // A missing component counts as a failed tap instead of a crash. The tap goes through the
    // pointer input, unlike a direct call of a window's handler.
    return component && engine::ui::PointerInput::Tap(component->gameObject());
  }

  BigInteger Crystals() const { return wallet->GetCurrency(CurrencyType::C); }
  BigInteger Coins() const { return wallet->GetCurrency(CurrencyType::A); }
  void SetCrystals(int amount) { wallet->SetCurrency(BigInteger(amount), CurrencyType::C); }

  int StoredInt(const char* key) {
    // Starts at 0, and the result of the lookup is ignored, so a count that was not stored yet is
    // compared with 0.
    int value = 0;
    storage->TryGetData(key, value);
    return value;
  }

  // Shared with the holder, so tests configure and read the same objects that are registered
  // there.
  std::shared_ptr<GameCore::SignalSystem> bus;
  std::shared_ptr<Managers::DataStorage> storage;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
  std::shared_ptr<Currency::Wallet> wallet;
  std::shared_ptr<Boosters::RewardManager> rewards;
  // Null until StartAds has run; the upgrades, puzzles and rooms below are null until StartRooms
  // has.
  std::shared_ptr<Ads::VideoAd> videoAd;
  std::shared_ptr<Ads::AdsRewardManager> adsRewards;
  std::shared_ptr<Managers::Upgrades::UpgradesManager> upgrades;
  std::shared_ptr<Puzzle::PuzzleCollection> puzzles;
  Gameplay::Locations::Rooms::RoomsHolder* rooms = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  GameCore::UI::WindowSystem::WindowsManager* windows = nullptr;
};

}  // namespace minigames_test
