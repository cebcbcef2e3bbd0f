/*
 * Checks the holder of all 27 rooms together with the managers around it. Start registers the
 * managers in order and creates the holder, which builds its rooms at once, from the save or the
 * configuration, and hands out icons over later frames; onInitialized marks the end of that. Tests
 * then act through signals on the bus, scene loads, pauses or a simulated relaunch. They read the
 * results from the rooms, the wallet, the storage and the fake window manager. Relaunches keep the
 * save file and move the engine clock, and this is how time away is produced.
 */
#include "economy/rooms/RoomsHolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "economy/EconomyTypes.h"
#include "economy/currency/Wallet.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/GiftIconsProvider.h"
#include "economy/upgrades/TempUpgradesManager.h"
#include "economy/upgrades/UpgradesManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/time/TimeProvider.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/SpriteAtlas.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/economy/rooms/FakeWindowManager.h"
#include "tests/economy/support/SignalRecorder.h"
#include "tests/support/EngineTest.h"

namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using economy_test::SignalRecorder;
using engine::TimeSpan;
using GameCore::ManagersHolder;
using GameCore::UI::WindowSystem::WindowsList;
using Gameplay::Locations::Rooms::GiftIconsProvider;
using Gameplay::Locations::Rooms::Room;
using Gameplay::Locations::Rooms::RoomsHolder;
using Managers::Upgrades::TempUpgradesManager;
using Managers::Upgrades::UpgradesManager;

// Every room: a 60-second cycle paying 10 per level, opening at 100.
std::string LevelsConfig() {
  // The rooms are written as JSON, with a comma before each one but the first.
  std::string rooms;
  for (int id = 1; id <= 27; ++id)
    rooms += std::string(id > 1 ? "," : "") + R"({"roomId":)" + std::to_string(id) +
             R"(,"offset":50,"cycleTime":60,"startUpgradePrice":"100","upgradePriceCoef":1.1,"startIncome":10})";
  return R"({"globalUpgradeCoef":1,"roomConfigs":[)" + rooms + "]}";
}

// Every girl unlocked, one per room.
std::string PuzzleConfig() {
  // Entry i holds girl i, so the map runs from 0 to 26.
  std::string map;
  for (int i = 0; i < 27; ++i) map += (i ? "," : "") + std::to_string(i);
  return R"({"puzzleData":[{"count":4,"level":0},{"count":6,"level":1}],"roomCount":27,"openedRoomCount":27,)"
         R"("roomPuzzleMap":[)" + map + "]}";
}

// Holds one running economy. Each Start replaces the managers here, so after a relaunch a test
// must read the members again and not keep older pointers.
class RoomsHolderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The types are registered before any test loads a save, since reading one back needs them.
    GameCore::RegisterFrameworkTypes();
    Economy::RegisterEconomyTypes();
    // Empty scenes are enough: the tests need the change of scene, not its content.
    engine::SceneManager::RegisterScene("Main", [] {});
    engine::SceneManager::RegisterScene("SlotsMinigame", [] {});
    // Remembered because one test points the resources elsewhere; TearDown puts it back even when
    // that test stops early.
    resourcesRoot = engine::Resources::root();
  }
  void TearDown() override {
    engine::Resources::SetRoot(resourcesRoot);
    EngineTest::TearDown();
  }

  // The economy in start-up order, without waiting for the holder's icons.
  void Start(bool withLevels = true, const std::string& levels = LevelsConfig()) {
    bus = std::make_shared<GameCore::SignalSystem>();
    ManagersHolder::AddManager(bus);
    windows = std::make_shared<rooms_test::FakeWindowManager>();
    ManagersHolder::AddManager(windows);
    saveSystem = std::make_shared<Managers::SaveSystem::SaveSystem>();
    ManagersHolder::AddManager(saveSystem);
    // The save is loaded before the storage is created from it and before the holder looks for
    // saved rooms.
    saveSystem->Load();
    storage = Managers::DataStorage::Create(saveSystem.get());
    ManagersHolder::AddManager(storage);
    // The session number is stored before the holder exists, so the holder sees the value the test
    // chose.
    storage->PutData("CurrentSession", session);
    wallet = std::make_shared<Currency::Wallet>();
    ManagersHolder::AddManager(wallet);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    // Without this local configuration there are no rooms. It is set before the manager is
    // registered, so no other manager finds it without the levels.
    if (withLevels) configs->SetLocalConfig("LevelsConfig", levels);
    configs->SetLocalConfig("PuzzleHolder", PuzzleConfig());
    ManagersHolder::AddManager(configs);
    ManagersHolder::AddManager(std::make_shared<PelluxUtils::TimeProvider>());
    upgrades = std::make_shared<UpgradesManager>();
    ManagersHolder::AddManager(upgrades);
    boosts = engine::GameObject::Create("TempUpgradesManager")->AddComponent<TempUpgradesManager>();
    ManagersHolder::AddManager(boosts);
    ManagersHolder::AddManager(std::make_shared<Puzzle::PuzzleCollection>());
    holder = engine::GameObject::Create("RoomsHolder")->AddComponent<RoomsHolder>();
    ManagersHolder::AddManager(holder);
    // Attached once the component exists, so it counts only what is raised after creation, when
    // the icons are done.
    holder->onInitialized += [this] { ++initialized; };
    // Comes last, when the holder and its rooms are already there.
    boosts->Restore(false, TimeSpan::Zero());
  }
  void StartAndLoad(bool withLevels = true) {
    Start(withLevels);
    // The result is ignored on purpose: without a levels configuration loading does not end, and
    // the wait just runs out after two seconds.
    engine::Engine::RunUntil([&] { return !holder->IsLoading(); }, 2.0);
  }

  // Saves, ends the run and starts again `away` later in the start-up scene.
  void Relaunch(TimeSpan away) {
    // The save must be complete before the run ends, so the worker is drained and one more step is
    // run before the reset.
    saveSystem->Save();
    engine::Worker::WaitIdle();
    engine::Engine::Step();
    // The time is read before the reset and set again after it, so the gap between the two runs is
    // exactly `away`, which may also be negative.
    const engine::DateTime now = engine::DateTime::Now();
    engine::Engine::Reset();
    engine::Clock::SetNow(now + away);
    engine::SceneManager::RegisterScene("Main", [] {});
    // The counter belongs to one run, so it starts over before the next.
    initialized = 0;
    StartAndLoad();
  }

  // A new run on a new game.
  void Fresh() {
    // Resets the engine and deletes the save file, so the next Start finds no rooms from an
    // earlier case.
    engine::Engine::Reset();
    std::filesystem::remove(Managers::SaveSystem::SaveSystem::SavePath());
    engine::SceneManager::RegisterScene("Main", [] {});
    initialized = 0;
  }

  void LoadMain() {
    engine::SceneManager::LoadScene("Main");
    // One step lets the scene change take effect before the test looks at the windows.
    engine::Engine::Step();
  }

  // Sends the signal straight over the bus, with no input or view involved.
  void Tap(int roomId, bool swipe = false) {
    Signals::RoomClickedSignal click;
    click.RoomId = roomId;
    click.Swipe = swipe;
    bus->Fire(click);
  }

  // The room already exists and would keep its old mode, so UpdateConfig makes it read the changed
  // flag.
  void MakeAuto(int roomId) {
    upgrades->GetRoomUpgrade(roomId)->autoCollect = true;
    holder->GetRoom(roomId)->UpdateConfig();
  }

  std::shared_ptr<GameCore::SignalSystem> bus;
  std::shared_ptr<rooms_test::FakeWindowManager> windows;
  std::shared_ptr<Managers::SaveSystem::SaveSystem> saveSystem;
  std::shared_ptr<Managers::DataStorage> storage;
  std::shared_ptr<Currency::Wallet> wallet;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
  std::shared_ptr<UpgradesManager> upgrades;
  TempUpgradesManager* boosts = nullptr;
  RoomsHolder* holder = nullptr;
  int initialized = 0;
  int session = 1;
  std::string resourcesRoot;
};

TEST_F(RoomsHolderTest, AFirstLaunchBuildsTwentySevenClosedRoomsAndGivesThemIcons) {
  Start();
  ASSERT_EQ(RoomsHolder::Rooms().size(), 27u);
  // The rooms are complete straight after Start, while the icons are still to come; -1 stands for
  // no icon.
  EXPECT_TRUE(holder->IsLoading());
  for (int i = 0; i < 27; ++i) {
    const auto& room = RoomsHolder::Rooms()[i];
    EXPECT_EQ(room->RoomId(), i + 1);
    EXPECT_TRUE(room->IsClosed());
    EXPECT_EQ(room->IconId(), -1);
  }
  EXPECT_EQ(initialized, 0);
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return !holder->IsLoading(); }, 2.0));
  EXPECT_EQ(initialized, 1);
  // 27 icons in the atlas: every room its own.
  std::set<int> icons;
  for (const auto& room : RoomsHolder::Rooms()) {
    EXPECT_GE(room->IconId(), 0);
    EXPECT_LT(room->IconId(), 27);
    icons.insert(room->IconId());
  }
  EXPECT_EQ(icons.size(), 27u);
  EXPECT_TRUE(windows->Keys().empty());
  // Further frames must not raise onInitialized a second time.
  engine::Engine::RunFrames(10);
  EXPECT_EQ(initialized, 1);
  // The rooms outlive the scenes.
  engine::Ref<RoomsHolder> alive(holder);
  LoadMain();
  engine::SceneManager::LoadScene("SlotsMinigame");
  engine::Engine::Step();
  // Neither scene change may destroy the holder or empty its list of rooms.
  EXPECT_TRUE(alive);
  EXPECT_EQ(RoomsHolder::Rooms().size(), 27u);
}

TEST_F(RoomsHolderTest, IconsRepeatOnlyInRunsAsLongAsTheAtlas) {
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  // Nine sprites for 27 rooms, so each icon is needed three times.
  for (int i = 0; i < 9; ++i) sprites.push_back(std::make_shared<engine::Sprite>("g" + std::to_string(i), engine::Vector2(8, 8)));
  engine::Resources::Put(GiftIconsProvider::GiftIconsAtlasPath, std::make_shared<engine::SpriteAtlas>("GiftIconsAtlas", sprites));
  StartAndLoad();
  for (int run = 0; run < 3; ++run) {
    std::set<int> icons;
    for (int i = 0; i < 9; ++i) icons.insert(RoomsHolder::Rooms()[run * 9 + i]->IconId());
    // Nine different icons with 0 as the lowest and 8 as the highest can only be the full atlas,
    // so no icon repeats within a run of nine rooms.
    EXPECT_EQ(icons.size(), 9u) << run;
    EXPECT_EQ(*icons.begin(), 0);
    EXPECT_EQ(*icons.rbegin(), 8);
  }
}

TEST_F(RoomsHolderTest, AnEmptyOrMissingAtlasLeavesNoIconsAndStillFinishesLoading) {
  for (bool missing : {false, true}) {
    SCOPED_TRACE(missing);
    // Each pass needs a new game, or the second would start from the rooms saved by the first.
    Fresh();
    if (missing) {
      // An empty directory as the root leaves no atlas to find.
      const auto empty = DataDir() / "no-resources";
      std::filesystem::create_directories(empty);
      engine::Resources::SetRoot(empty.string());
    } else {
      engine::Resources::Put(GiftIconsProvider::GiftIconsAtlasPath, std::make_shared<engine::SpriteAtlas>("GiftIconsAtlas"));
    }
    StartAndLoad();
    EXPECT_FALSE(holder->IsLoading());
    // Loading must end even though there is nothing to hand out; otherwise whoever waits for
    // onInitialized would wait forever.
    EXPECT_EQ(initialized, 1);
    for (const auto& room : RoomsHolder::Rooms()) EXPECT_EQ(room->IconId(), -1);
    // A reset hands out nothing either.
    bus->Fire(Signals::ResetSignal{});
    engine::Engine::RunFrames(5);
    for (const auto& room : RoomsHolder::Rooms()) EXPECT_EQ(room->IconId(), -1);
    // The next start needs the real resources again.
    engine::Resources::SetRoot(resourcesRoot);
  }
}

TEST_F(RoomsHolderTest, WithoutLevelsConfigThereAreNoRoomsAndNoEndOfLoading) {
  StartAndLoad(false);
  EXPECT_TRUE(RoomsHolder::Rooms().empty());
  EXPECT_TRUE(holder->IsLoading());
  EXPECT_EQ(initialized, 0);
  // A pause and a resume run the restore path without any rooms. It must log that and return, not
  // fail.
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  EXPECT_TRUE(log.Contains("roomsSaveContainer is null ! nothing to restore"));
}

TEST_F(RoomsHolderTest, TapsBuyClosedRoomsAndCollectOpenOnes) {
  StartAndLoad();
  // Enough for several rooms, so a tap that buys nothing is refused by its kind and not by its
  // price.
  wallet->SetCurrency(1000, CurrencyType::A);
  Tap(3, true);  // a swipe buys nothing
  EXPECT_TRUE(holder->GetRoom(3)->IsClosed());
  bus->Fire([] { UI::Windows::InspectionSignal s; s.Started = true; return s; }());
  Tap(3);  // nor a tap during an inspection
  EXPECT_TRUE(holder->GetRoom(3)->IsClosed());
  // A signal with its default values ends the inspection, after which the same tap buys the room
  // for 100.
  bus->Fire(UI::Windows::InspectionSignal{});
  Tap(3);
  EXPECT_EQ(holder->GetRoom(3)->RoomLevel(), 1);
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(900));

  // A tap on an open room outside upgrade mode collects, swipes and inspections too.
  holder->GetRoom(3)->DoIncome(2);
  bus->Fire([] { UI::Windows::InspectionSignal s; s.Started = true; return s; }());
  Tap(3, true);
  // The two waiting cycles of 10 raise 900 to 920, and the level stays where it is.
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(920));
  EXPECT_EQ(holder->GetRoom(3)->RoomLevel(), 1);
  bus->Fire(UI::Windows::InspectionSignal{});

  // Upgrade mode: an open room gains a level, a closed one does nothing.
  bus->Fire([] { Signals::UpgradeModeSignal s; s.UpgradeMode = true; return s; }());
  Tap(3);
  EXPECT_EQ(holder->GetRoom(3)->RoomLevel(), 2);
  // The second level costs 100 x 1.1 = 110, which leaves 920 - 110 = 810.
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(810));
  Tap(4);
  EXPECT_TRUE(holder->GetRoom(4)->IsClosed());
  // An unknown id must be ignored without a crash.
  Tap(99);  // no such room
}

TEST_F(RoomsHolderTest, OpenedRoomsAreCountedByIdOrByListPosition) {
  StartAndLoad();
  // Ids at the edges of the ranges checked below, so a range that is off by one gives a different
  // answer.
  for (int id : {1, 9, 10, 27}) holder->GetRoom(id)->UpgradeRoom(1);
  EXPECT_EQ(holder->GetTotalRoomsOpened(), 4);
  EXPECT_TRUE(holder->CheckForOpenedRoom(1, 9));
  EXPECT_TRUE(holder->CheckForOpenedRoom(10, 9));
  EXPECT_FALSE(holder->CheckForOpenedRoom(11, 8));
  // The first argument is an id and the second a count: seven rooms from 2 end at 8, just before
  // the open room 9.
  EXPECT_FALSE(holder->CheckForOpenedRoom(2, 7));
  // Here the first argument is a position from 0, so position 9 is room 10. The second is again a
  // count.
  EXPECT_EQ(holder->GetRoomsOpened(9, 18), 2);   // rooms 10 to 27
  EXPECT_EQ(holder->GetRoomsOpened(0, 9), 2);    // rooms 1 to 9
  EXPECT_EQ(holder->GetRoomsOpened(20, 100), 1);  // as far as the list reaches
  EXPECT_EQ(holder->GetRoomsOpened(-5, 10), 1);   // positions 0 to 4
  // A reset closes them but they stay ever opened.
  bus->Fire(Signals::ResetSignal{});
  // The totals count rooms open now, while CheckForOpenedRoom asks whether one was ever opened, so
  // their answers differ after a reset.
  EXPECT_EQ(holder->GetTotalRoomsOpened(), 0);
  EXPECT_TRUE(holder->CheckForOpenedRoom(10, 9));
}

TEST_F(RoomsHolderTest, FreeLevelsOnlyForOpenRooms) {
  StartAndLoad();
  holder->GetRoom(2)->UpgradeRoom(3);
  // Adds to the open room, 3 + 10 = 13. A closed room isn't opened this way, and an unknown id
  // does nothing.
  holder->IncreaseRoomLevel(2, 10);
  holder->IncreaseRoomLevel(11, 10);
  holder->IncreaseRoomLevel(500, 10);
  EXPECT_EQ(holder->GetRoom(2)->RoomLevel(), 13);
  EXPECT_TRUE(holder->GetRoom(11)->IsClosed());
}

TEST_F(RoomsHolderTest, ATimeSkipPaysAutomaticRoomsAndFillsManualCycles) {
  StartAndLoad();
  holder->GetRoom(1)->UpgradeRoom(1);
  holder->GetRoom(2)->UpgradeRoom(1);
  MakeAuto(2);
  holder->GetRoom(1)->SetDeltaTime(30);
  SignalRecorder<Signals::TimeSkipSignal> skips(*bus);
  // 600 seconds are ten cycles of 10 for the automatic room 2. The manual room 1 goes from 30 to
  // its full 60 seconds and is not paid yet.
  holder->GetIncomeForSeconds(600);
  EXPECT_FLOAT_EQ(holder->GetRoom(1)->DeltaTime(), 60);
  EXPECT_TRUE(holder->GetRoom(1)->CurrentValue().IsZero());
  EXPECT_EQ(holder->GetRoom(2)->CurrentValue(), BigInteger(100));
  ASSERT_EQ(skips.count(), 1u);
  // The signal gives the skipped time in minutes, 600 / 60 = 10.
  EXPECT_EQ(skips.fired[0].Minutes, 10);
  // The holder ticks its rooms during the step, and this pays out the filled manual cycle.
  engine::Engine::Step();
  EXPECT_EQ(holder->GetRoom(1)->CurrentValue(), BigInteger(10));
  // Skipping nothing (or less) pays nothing more, also to a room that waits.
  holder->GetIncomeForSeconds(0);
  holder->GetIncomeForSeconds(-600);
  EXPECT_EQ(holder->GetRoom(1)->CurrentValue(), BigInteger(10));
  EXPECT_EQ(holder->GetRoom(2)->CurrentValue(), BigInteger(100));
  // A negative skip is announced as 0 minutes.
  EXPECT_EQ(skips.fired.back().Minutes, 0);
  holder->GetIncomeForMinutes(2);
  EXPECT_EQ(holder->GetRoom(2)->CurrentValue(), BigInteger(120));
  // The income of a span changes nothing.
  EXPECT_EQ(holder->IncomeForSeconds(120), BigInteger(40));
  EXPECT_EQ(holder->GetRoom(2)->CurrentValue(), BigInteger(120));
}

TEST_F(RoomsHolderTest, ModifiersRecomputeTheRooms) {
  StartAndLoad();
  holder->GetRoom(1)->UpgradeRoom(10);
  holder->GetRoom(10)->UpgradeRoom(10);
  // The field is changed directly, so the room knows nothing of it until the purchase signal below
  // makes it recompute.
  upgrades->GetRoomUpgrade(1)->incomeMultiplier = 2;
  Signals::UpgradePurchasedSignal purchased;
  purchased.RoomId = 1;
  bus->Fire(purchased);
  EXPECT_EQ(holder->GetRoom(1)->Income(), BigInteger(200));
  // 50 hearts add 50 x 0.02 = 1 to the factor and so double both rooms: 100 becomes 200, and the
  // 200 of room 1 becomes 400.
  wallet->Increase(50, CurrencyType::B);
  EXPECT_EQ(holder->GetRoom(10)->Income(), BigInteger(200));
  EXPECT_EQ(holder->GetRoom(1)->Income(), BigInteger(400));
  boosts->AddGlobalUpgrade("WatchUpgrade", 3, 60, CurrencyType::A);
  // The holder recomputes the rooms on this signal, and room 10 rises to 200 x 3 = 600.
  bus->Fire(Signals::WatchSignal{});
  EXPECT_EQ(holder->GetRoom(10)->Income(), BigInteger(600));
  // When the boost ends the manager announces it and the rooms fall back.
  engine::Engine::RunFor(61);
  EXPECT_EQ(holder->GetRoom(10)->Income(), BigInteger(200));
}

TEST_F(RoomsHolderTest, AResetCountsItselfAndClosesEveryRoomWithAFreshIcon) {
  StartAndLoad();
  holder->GetRoom(1)->UpgradeRoom(5);
  upgrades->GetRoomUpgrade(1)->autoCollect = true;
  wallet->SetCurrency(10000, CurrencyType::A);
  std::vector<int> before;
  for (const auto& room : RoomsHolder::Rooms()) before.push_back(room->IconId());
  // One signal reaches several managers: the storage count goes up, the rooms close, the automatic
  // mode is lost and the wallet trades its money for hearts.
  bus->Fire(Signals::ResetSignal{});
  EXPECT_EQ(storage->TryGetData<int>("ResetCount", 0), 1);
  EXPECT_TRUE(holder->GetRoom(1)->IsClosed());
  EXPECT_FALSE(holder->GetRoom(1)->IsAuto());
  EXPECT_TRUE(holder->GetRoom(1)->WasEverOpened());
  EXPECT_TRUE(wallet->GetCurrency(CurrencyType::A).IsZero());
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::B), BigInteger(10));  // the fourth root of 10000
  // The new icons are handed out over the next frames, so the test waits before comparing.
  engine::Engine::RunFrames(5);
  std::vector<int> after;
  for (const auto& room : RoomsHolder::Rooms()) after.push_back(room->IconId());
  EXPECT_NE(before, after);
  // The new set is complete again, with no icon given twice.
  EXPECT_EQ(std::set<int>(after.begin(), after.end()).size(), 27u);
  bus->Fire(Signals::ResetSignal{});
  EXPECT_EQ(storage->TryGetData<int>("ResetCount", 0), 2);
}

// Each case saves an automatic room that pays 10 a minute, starts again after the given time and
// checks both the payment and the window. Nine minutes pay but are too short for the window, 30
// hours are cut to 12, which is 720 cycles, and a clock set back pays nothing.
TEST_F(RoomsHolderTest, ALaunchPaysTheTimeSinceTheSaveUpToTwelveHours) {
  struct Case {
    TimeSpan away;
    int cycles;
    bool welcome;
  };
  for (const Case& c : {Case{TimeSpan::FromMinutes(9), 9, false}, Case{TimeSpan::FromHours(3), 180, true},
                        Case{TimeSpan::FromHours(30), 720, true}, Case{TimeSpan::FromHours(-2), 0, false}}) {
    SCOPED_TRACE(c.away.ToString());
    // A new game for each case, so no level or income carries over.
    Fresh();
    StartAndLoad();
    holder->GetRoom(1)->UpgradeRoom(1);
    MakeAuto(1);
    Relaunch(c.away);
    EXPECT_EQ(holder->GetRoom(1)->CurrentValue(), BigInteger(10 * c.cycles));
    // The income is paid during start-up, but the window waits until the main scene is loaded.
    EXPECT_TRUE(windows->Keys().empty());
    LoadMain();
    if (c.welcome) {
      ASSERT_EQ(windows->Keys(), std::vector<std::string>{WindowsList::WelcomeBackWindow});
      const auto* amount = GameCore::UI::WindowSystem::ArgAt<BigInteger>(windows->opened[0].second, 0);
      ASSERT_TRUE(amount);
      // The window's first argument is the amount paid for the time away.
      EXPECT_EQ(*amount, BigInteger(10 * c.cycles));
    } else {
      EXPECT_TRUE(windows->Keys().empty());
    }
    // Coming back from the slot machine opens nothing again.
    engine::SceneManager::LoadScene("SlotsMinigame");
    engine::Engine::Step();
    LoadMain();
    // The offer is made once per launch, so the count stays the same after returning to the main
    // scene.
    EXPECT_EQ(windows->Keys().size(), c.welcome ? 1u : 0u);
  }
}

TEST_F(RoomsHolderTest, TheNewGirlWindowFollowsResetsEveryThirdSession) {
  struct Case {
    int resets;
    int session;
    TimeSpan away;
    bool waiting;
    std::vector<std::string> keys;
  };
  const std::string welcome = WindowsList::WelcomeBackWindow;
  const std::string girl = WindowsList::NewGirlWindow;
  // With a reset behind the player, sessions 1 and 4 offer the new-girl window, while 0 and 5 do
  // not. The fourth case is the odd one: after an hour away with nothing waiting neither window
  // opens, though with a single minute away and nothing waiting the last but one case does open
  // it.
  const std::vector<Case> cases = {
      {1, 4, TimeSpan::FromHours(1), true, {welcome, girl}},
      {1, 5, TimeSpan::FromHours(1), true, {welcome}},
      {1, 4, TimeSpan::FromMinutes(5), true, {girl}},
      {1, 4, TimeSpan::FromHours(1), false, {}},
      {0, 4, TimeSpan::FromHours(1), true, {welcome}},
      {1, 1, TimeSpan::FromMinutes(1), false, {girl}},
      {1, 0, TimeSpan::FromMinutes(1), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.resets) + " resets, session " + std::to_string(c.session) + ", away " +
                 c.away.ToString());
    Fresh();
    StartAndLoad();
    // Written straight to the storage, because a real reset would also close the rooms.
    storage->PutData("ResetCount", c.resets);
    // Income waits in an automatic room; without it no room is open at all.
    if (c.waiting) {
      holder->GetRoom(1)->UpgradeRoom(1);
      MakeAuto(1);
    }
    // Start stores this number during the relaunch, so the next run sees it as its session.
    session = c.session;
    Relaunch(c.away);
    LoadMain();
    EXPECT_EQ(windows->Keys(), c.keys);
    if (c.keys.size() == 2) {
      EXPECT_TRUE(storage->TryGetData<bool>("NewGirlWindowShowed", false));
    }
    // The next case's first launch starts from session 1 again.
    session = 1;
  }
}

TEST_F(RoomsHolderTest, ANewGameDefersOnlyTheNewGirlWindow) {
  StartAndLoad();
  LoadMain();
  EXPECT_TRUE(windows->Keys().empty());  // no resets yet
  // Started in "Main" with a qualifying save: the new-girl window opens at once.
  storage->PutData("ResetCount", 1);
  // The relaunch is written out here because Relaunch loads the main scene only after the holder
  // has started.
  holder->GetRoom(1)->UpgradeRoom(1);
  saveSystem->Save();
  engine::Worker::WaitIdle();
  engine::Engine::Step();
  const engine::DateTime now = engine::DateTime::Now();
  engine::Engine::Reset();
  // The clock is set to the time of the save, so there is no time away and no welcome-back window
  // to mix in.
  engine::Clock::SetNow(now);
  engine::SceneManager::RegisterScene("Main", [] {});
  // The main scene is already active when the holder starts, so no later scene change triggers the
  // window.
  LoadMain();
  StartAndLoad();
  EXPECT_EQ(windows->Keys(), std::vector<std::string>{WindowsList::NewGirlWindow});
}

TEST_F(RoomsHolderTest, AResumePaysTheLiveRoomsForThePause) {
  StartAndLoad();  // a new game that never saved
  LoadMain();
  holder->GetRoom(1)->UpgradeRoom(1);
  MakeAuto(1);
  holder->GetRoom(2)->UpgradeRoom(1);
  // The manual room is 10 seconds into its cycle, so the pause has to complete it.
  holder->GetRoom(2)->SetDeltaTime(10);

  engine::Application::SetPaused(true);
  engine::Clock::Advance(TimeSpan::FromMinutes(5));
  engine::Application::SetPaused(false);
  EXPECT_TRUE(log.Contains("OmApplicationPause false initialize with restore!"));
  // Five minutes are five cycles of 10, paid to the rooms in memory, as no save was ever written.
  EXPECT_EQ(holder->GetRoom(1)->CurrentValue(), BigInteger(50));
  EXPECT_FLOAT_EQ(holder->GetRoom(2)->DeltaTime(), 60);
  // Five minutes are too short for the welcome-back window; the 15 minutes below are enough.
  EXPECT_TRUE(windows->Keys().empty());

  // Emptied first, so the next value holds only what the second pause pays, 15 x 10 = 150.
  holder->GetRoom(1)->Collect();
  engine::Application::SetPaused(true);
  engine::Clock::Advance(TimeSpan::FromMinutes(15));
  engine::Application::SetPaused(false);
  EXPECT_EQ(holder->GetRoom(1)->CurrentValue(), BigInteger(150));
  EXPECT_EQ(windows->Keys(), std::vector<std::string>{WindowsList::WelcomeBackWindow});

  // A clock set back during the pause pays nothing and offers nothing.
  holder->GetRoom(1)->Collect();
  engine::Application::SetPaused(true);
  engine::Clock::Advance(TimeSpan::FromHours(-3));
  engine::Application::SetPaused(false);
  // The value stays at zero, and the window count stays at the one from before.
  EXPECT_TRUE(holder->GetRoom(1)->CurrentValue().IsZero());
  EXPECT_EQ(windows->Keys().size(), 1u);
}

TEST_F(RoomsHolderTest, TheRoomsComeBackFromTheSaveWithTheCurrentConfiguration) {
  StartAndLoad();
  holder->GetRoom(4)->UpgradeRoom(26);
  // Two cycles at level 26 leave 2 x 260 = 520 waiting, which must survive the save.
  holder->GetRoom(4)->DoIncome(2);
  std::vector<int> icons;
  for (const auto& room : RoomsHolder::Rooms()) icons.push_back(room->IconId());
  saveSystem->Save();
  engine::Worker::WaitIdle();
  engine::Engine::Step();
  const engine::DateTime now = engine::DateTime::Now();
  engine::Engine::Reset();
  // No time passes between the runs, so no income for time away is added to the saved value.
  engine::Clock::SetNow(now);
  // The configuration of this start replaces the saved one.
  std::string levels = LevelsConfig();
  for (size_t at = levels.find("\"cycleTime\":60"); at != std::string::npos; at = levels.find("\"cycleTime\":60"))
    levels.replace(at, 14, "\"cycleTime\":80");
  // Only Start, with no frames run, so the icons compared below come from the save and not from a
  // new draw.
  Start(true, levels);
  const auto room = holder->GetRoom(4);
  ASSERT_TRUE(room);
  EXPECT_EQ(room->RoomLevel(), 26);
  EXPECT_EQ(room->CurrentValue(), BigInteger(2 * 260));
  EXPECT_TRUE(room->WasEverOpened());
  // The new 80-second cycle is halved at level 26, which shows that the delay is computed from the
  // new configuration.
  EXPECT_FLOAT_EQ(room->TickDelay(), 40);
  EXPECT_EQ(room->Config()->cycleTime, 80);
  EXPECT_TRUE(holder->GetRoom(5)->IsClosed());
  std::vector<int> loaded;
  for (const auto& r : RoomsHolder::Rooms()) loaded.push_back(r->IconId());
  EXPECT_EQ(loaded, icons);  // the saved icons stay
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return !holder->IsLoading(); }, 2.0));
  // Adds the icons after loading behind the first 27, so the second half of the list shows that
  // finishing the load changed none of them.
  for (const auto& r : RoomsHolder::Rooms()) loaded.push_back(r->IconId());
  EXPECT_EQ(std::vector<int>(loaded.begin() + 27, loaded.end()), icons);
}

}  // namespace
