/*
 * Lets a test drive the real hotel through taps and signals and read back what it did.
 * LevelsConfig and PuzzleConfig write JSON that StartEconomy puts into the configuration before
 * the rooms holder starts loading; LoadRooms then runs the engine until loading ends, and LoadMain
 * loads the scene, whose builder fills `camera`, `overlay` and `parts`. StartHotel does these
 * steps in a row, and a test that needs a state in between calls them one by one. The two
 * recording classes take the place of the window and audio managers, so tests read lists instead
 * of looking for windows or sound. The card helpers rely on `parts` and the room helpers on
 * `holder`, so they have to follow those steps.
 */
#pragma once
// The hotel scene's test fixture: the economy in start-up order (signal bus,
// save system, store, wallet, configurations, upgrades, puzzles, the real
// rooms holder), a window manager that records what it is asked to open,
// and the hotel scene built as "Main" builds it.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "economy/currency/Wallet.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/RoomsHolder.h"
#include "economy/upgrades/TempUpgradesManager.h"
#include "economy/upgrades/UpgradesManager.h"
#include "framework/audio/IAudioManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/time/TimeProvider.h"
#include "framework/ui/window/IWindowManager.h"
#include "framework/ui/windows/WindowTemplate.h"
#include "hotel/SavedTypes.h"
#include "hotel/scene/HotelScene.h"
#include "hotel/scene/HotelTemplates.h"
#include "hotel/rooms/RoomView.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasScaler.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/events/PointerInput.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SignalRecorder.h"

namespace hotel_test {

using bignum::BigInteger;
using Currency::CurrencyType;
using GameCore::ManagersHolder;
using GameCore::UI::WindowSystem::WindowArgs;

// Records every Open; a key counts as open until it is closed.
class RecordingWindows : public GameCore::UI::WindowSystem::IWindowManager {
 public:
  // `opened` is a history and `open` a set: opening the same key twice leaves two entries in the
  // first and one in the second, so a single Close ends it.
  void Open(const std::string& windowKey, WindowArgs args) override {
    opened.emplace_back(windowKey, std::move(args));
    open.insert(windowKey);
  }
  // Noted even when the key is not open; the erase then does nothing. A test can thus see a
  // needless close.
  void Close(const std::string& windowKey) override {
    closed.push_back(windowKey);
    open.erase(windowKey);
  }
  bool IsOpenAnyWindow() const override { return !open.empty(); }
  bool IsOpen(const std::string& windowKey) const override { return open.count(windowKey) > 0; }
  // Going back counts as a plain close here and appears in `closed`; no earlier window is
  // reopened.
  void Back(const std::string& windowKey) override { Close(windowKey); }
  // There are no sequences in these tests, so code that asks for one gets null.
  std::shared_ptr<GameCore::UI::WindowSystem::IWindowSequence> CreateSequence() override { return nullptr; }

  // Keys in the order of opening, duplicates included, for comparing with a literal list in one
  // check.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, args] : opened) keys.push_back(key);
    return keys;
  }

  // Grows until a test clears it. The arguments are kept with the key, so a test can check what a
  // window was opened with.
  std::vector<std::pair<std::string, WindowArgs>> opened;
  std::vector<std::string> closed;
  std::set<std::string> open;
};

// Records the clips played once.
class RecordingAudio : public GameCore::Audio::IAudioManager {
 public:
  // Loops and background music leave no trace, so Count speaks of one-shot sounds alone.
  void PlayLoop(const engine::AudioClip*, GameCore::Audio::ClipType) override {}
  void PlayOneShot(const engine::AudioClip* clip, GameCore::Audio::ClipType type) override {
    // A null clip is kept as an empty name. Both lists grow by one per call, so the same index in
    // `shots` and `types` means the same sound.
    shots.push_back(clip ? clip->name() : std::string());
    types.push_back(type);
  }
  void PlayBackground(const engine::AudioClip*) override {}
  size_t Count(const std::string& name) const { return static_cast<size_t>(std::count(shots.begin(), shots.end(), name)); }

  std::vector<std::string> shots;
  std::vector<GameCore::Audio::ClipType> types;
};

using testing_support::Recorder;

// The defaults are round so that tests can work out results by hand: 10 coins every 2 seconds, and
// prices from 100.
struct RoomSpec {
  int cycleTime = 2;
  // Text, because the configuration holds the price in quotes; it may have more digits than an int
  // can hold.
  std::string price = "100";
  int income = 10;
  int offset = 50;
};

// Every room the same unless `special` says otherwise for a room id.
inline std::string LevelsConfig(const RoomSpec& all = {}, const std::vector<std::pair<int, RoomSpec>>& special = {}) {
  std::string rooms;
  for (int id = 1; id <= 27; ++id) {
    // A special entry replaces the whole spec and is not merged with `all`: fields it leaves unset
    // take the defaults of RoomSpec. If a room is listed twice, the last entry wins.
    RoomSpec spec = all;
    for (const auto& [room, s] : special)
      if (room == id) spec = s;
    // With the defaults, room 1 gets offset 50, cycleTime 2, startUpgradePrice "100",
    // upgradePriceCoef 1.1 and startIncome 10. The comma goes in front of each entry but the
    // first, because JSON allows none at the end.
    rooms += std::string(id > 1 ? "," : "") + R"({"roomId":)" + std::to_string(id) + R"(,"offset":)" +
             std::to_string(spec.offset) + R"(,"cycleTime":)" + std::to_string(spec.cycleTime) +
             R"(,"startUpgradePrice":")" + spec.price + R"(","upgradePriceCoef":1.1,"startIncome":)" +
             std::to_string(spec.income) + "}";
  }
  return R"({"globalUpgradeCoef":1,"roomConfigs":[)" + rooms + "]}";
}

// One girl per room; the first `unlocked` girls unlocked.
inline std::string PuzzleConfig(int unlocked = 27) {
  std::string map;
  // Builds "0,1,2" and so on up to 26, each index mapped to itself. These indices start at 0,
  // while the room ids in LevelsConfig start at 1.
  for (int i = 0; i < 27; ++i) map += (i ? "," : "") + std::to_string(i);
  return R"({"puzzleData":[{"count":4,"level":0},{"count":6,"level":1}],"roomCount":27,"openedRoomCount":)" +
         std::to_string(unlocked) + R"(,"roomPuzzleMap":[)" + map + "]}";
}

class HotelTest : public testing_support::EngineTest {
 protected:
  // Only registers things and loads nothing, so a derived test can still choose its configuration
  // and decide when the economy and the scene start.
  void SetUp() override {
    EngineTest::SetUp();
    // Has to come before StartEconomy, which loads the save that may hold these types.
    Hotel::RegisterSavedTypes();
    engine::LocalizationManager::SetLanguageAndCode("English", "en");
    Hotel::HotelTemplates::Register();
    // The builder runs anew at every load of "Main" and overwrites `camera`, `overlay` and
    // `parts`. Pointers a test took from them earlier belong to the old scene.
    engine::SceneManager::RegisterScene("Main", [this] { BuildMain(); });
  }

  // The services of the start-up, in its order; the rooms holder starts loading.
  void StartEconomy(const std::string& levels = LevelsConfig(), const std::string& puzzleConfig = PuzzleConfig()) {
    bus = std::make_shared<GameCore::SignalSystem>();
    ManagersHolder::AddManager(bus);
    windows = std::make_shared<RecordingWindows>();
    ManagersHolder::AddManager(windows);
    audio = std::make_shared<RecordingAudio>();
    ManagersHolder::AddManager(audio);
    saveSystem = std::make_shared<Managers::SaveSystem::SaveSystem>();
    ManagersHolder::AddManager(saveSystem);
    saveSystem->Load();
    // The store gets a raw pointer, so the save system must be created first and outlive it; the
    // fixture keeps both.
    storage = Managers::DataStorage::Create(saveSystem.get());
    ManagersHolder::AddManager(storage);
    wallet = std::make_shared<Currency::Wallet>();
    ManagersHolder::AddManager(wallet);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    // Both texts are in place before the manager is registered and before the upgrades, puzzles
    // and rooms that come after it are created.
    configs->SetLocalConfig("LevelsConfig", levels);
    configs->SetLocalConfig("PuzzleHolder", puzzleConfig);
    ManagersHolder::AddManager(configs);
    ManagersHolder::AddManager(std::make_shared<PelluxUtils::TimeProvider>());
    upgrades = std::make_shared<Managers::Upgrades::UpgradesManager>();
    ManagersHolder::AddManager(upgrades);
    // This manager is a component and needs an object to live on. It is kept across scene loads,
    // since loading "Main" would otherwise take it away and leave `boosts` pointing at nothing.
    engine::GameObject* boostsObject = engine::GameObject::Create("TempUpgradesManager");
    engine::Object::DontDestroyOnLoad(boostsObject);
    boosts = boostsObject->AddComponent<Managers::Upgrades::TempUpgradesManager>();
    ManagersHolder::AddManager(boosts);
    puzzles = std::make_shared<Puzzle::PuzzleCollection>();
    ManagersHolder::AddManager(puzzles);
    // Loading is still going on when this method returns; it needs engine frames, which LoadRooms
    // supplies.
    holder = engine::GameObject::Create("RoomsHolder")->AddComponent<Gameplay::Locations::Rooms::RoomsHolder>();
    ManagersHolder::AddManager(holder);
    boosts->Restore(false, engine::TimeSpan::Zero());
  }
  bool LoadRooms() {
    // Stops at the time limit of 2.0 if the holder never finishes, so callers assert the result
    // and do not hang.
    return engine::Engine::RunUntil([&] { return !holder->IsLoading(); }, 2.0);
  }
  // The economy loaded, then the hotel scene, started.
  void StartHotel(const std::string& levels = LevelsConfig(), const std::string& puzzleConfig = PuzzleConfig()) {
    StartEconomy(levels, puzzleConfig);
    // The assertion returns without a value when it fails, so this method has to stay void.
    ASSERT_TRUE(LoadRooms());
    LoadMain();
  }
  void LoadMain() {
    engine::SceneManager::LoadScene("Main");
    // The new scene needs a frame to come up; the cards of the first location start in it.
    engine::Engine::Step();
  }

  // What the "Main" builder makes of the hotel: a camera, an overlay canvas, the hotel.
  void BuildMain() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    // Set so that code looking for the main camera by its tag finds this one.
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetLocalPosition({0, 0, -10});
    camera = cameraObject->AddComponent<engine::ui::Camera>();
    auto* canvas = engine::ui::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::ui::Canvas>();
    auto* scaler = canvas->gameObject()->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    // Halfway between following the screen's width and its height when scaling from the 1920 by
    // 1080 reference.
    scaler->SetMatchWidthOrHeight(0.5f);
    overlay = canvas;
    parts = Hotel::HotelScene::Build(camera.get(), canvas);
  }

  engine::GameObject* Find(const std::string& path) const { return engine::GameObject::Find(path); }
  // The card of a room, also in a hidden location.
  engine::GameObject* Card(int roomId) const {
    // Ids start at 1 and the vector at 0: room 27 is entry 26, while 0, 28 or an unbuilt scene
    // give null.
    if (roomId < 1 || roomId > static_cast<int>(parts.rooms.size()) || !parts.rooms[roomId - 1]) return nullptr;
    return parts.rooms[roomId - 1]->gameObject();
  }
  bool TapPath(const std::string& path) { return engine::ui::PointerInput::Tap(path); }
  bool TapCard(int roomId) { return engine::ui::PointerInput::Tap(Card(roomId)); }
  // Asks the holder and not the scene, so it also works before "Main" is loaded and after it is
  // gone.
  std::shared_ptr<Gameplay::Locations::Rooms::Room> RoomOf(int roomId) const { return holder->GetRoom(roomId); }
  BigInteger Coins() const { return wallet->GetCurrency(CurrencyType::A); }

  template <class T>
  void Fire(T signal) {
    bus->Fire(signal);
  }
  // Sends the signal without pressing the HUD's button, for tests about those who listen to it.
  void FireUpgradeMode(bool on) {
    Signals::UpgradeModeSignal signal;
    signal.UpgradeMode = on;
    bus->Fire(signal);
  }
  void FireInspection(bool started) {
    UI::Windows::InspectionSignal signal;
    signal.Started = started;
    bus->Fire(signal);
  }

  std::shared_ptr<GameCore::SignalSystem> bus;
  std::shared_ptr<RecordingWindows> windows;
  std::shared_ptr<RecordingAudio> audio;
  std::shared_ptr<Managers::SaveSystem::SaveSystem> saveSystem;
  std::shared_ptr<Managers::DataStorage> storage;
  std::shared_ptr<Currency::Wallet> wallet;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
  std::shared_ptr<Managers::Upgrades::UpgradesManager> upgrades;
  // Not owned: this component and `holder` below belong to their engine objects, unlike the shared
  // services around them.
  Managers::Upgrades::TempUpgradesManager* boosts = nullptr;
  std::shared_ptr<Puzzle::PuzzleCollection> puzzles;
  Gameplay::Locations::Rooms::RoomsHolder* holder = nullptr;
  engine::Ref<engine::ui::Camera> camera;
  engine::Ref<engine::ui::RectTransform> overlay;
  // Empty until "Main" has been built once; Card then returns null for every id.
  Hotel::HotelScene::Parts parts;
};

}  // namespace hotel_test
