/*
 * Checks the rules of a single room: its income, cycle length, prices, purchases, collecting, time
 * away and reset. A room finds the wallet, upgrades, boosts and save system through
 * ManagersHolder, so each test registers just the managers it needs, and some remove one to see
 * the room work without it. Upgrades and wallet amounts are normally set before the room is built,
 * because the room computes its figures from what it finds then. Tests advance a room with Tick
 * and engine steps, or hand it a span directly, and compare the result with amounts worked out by
 * hand.
 */
#include "economy/rooms/Room.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyTypes.h"
#include "economy/currency/Wallet.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/upgrades/TempUpgradesManager.h"
#include "economy/upgrades/UpgradesManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/configs/RoomsConfig.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/Engine.h"
#include "tests/economy/support/SignalRecorder.h"
#include "tests/economy/support/EconomyTest.h"

namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using economy_test::SignalRecorder;
using GameCore::ManagersHolder;
using Gameplay::Locations::Rooms::Room;
using Managers::Configs::RoomConfig;
using Managers::Upgrades::TempUpgradesManager;
using Managers::Upgrades::UpgradesManager;
using engine::TimeSpan;

// By default a 60-second cycle pays 10 per level, and each level multiplies the price of 100 by
// 1.1.
std::shared_ptr<RoomConfig> Config(int cycleTime = 60, int startIncome = 10, std::string price = "100",
                                   float coef = 1.1f) {
  auto config = std::make_shared<RoomConfig>();
  config->offset = 50;
  config->cycleTime = cycleTime;
  config->startIncome = startIncome;
  config->startUpgradePrice = std::move(price);
  config->upgradePriceCoef = coef;
  return config;
}

// Registers a wallet for each test. The other managers are created on first use, so a test that
// never asks for them runs without them.
class RoomTest : public economy_test::EconomyTest {
 protected:
  // The base set-up runs first; the wallet is then registered before a test builds its first room.
  void SetUp() override {
    EconomyTest::SetUp();
    wallet = std::make_shared<Currency::Wallet>();
    ManagersHolder::AddManager(wallet);
  }

  // A room at `level`, opened for free.
  std::shared_ptr<Room> RoomAt(int level, std::shared_ptr<RoomConfig> config = Config(), int roomId = 2) {
    auto room = std::make_shared<Room>(std::move(config), roomId);
    // Level 0 skips the upgrade and leaves the room closed, never opened.
    if (level > 0) room->UpgradeRoom(level);
    return room;
  }

  // Creates and registers the manager on the first call, then returns the same one, so settings
  // made for one room stay in place for later rooms of the test.
  UpgradesManager& Upgrades() {
    if (!upgrades) {
      upgrades = std::make_shared<UpgradesManager>();
      ManagersHolder::AddManager(upgrades);
    }
    return *upgrades;
  }

  // Sets the flag before the room is built, so the room is automatic from the start and needs no
  // UpdateConfig call. The expectation stops a test from silently measuring a manual room.
  std::shared_ptr<Room> AutoRoomAt(int level, std::shared_ptr<RoomConfig> config = Config(), int roomId = 2) {
    Upgrades().GetRoomUpgrade(roomId)->autoCollect = true;
    auto room = RoomAt(level, std::move(config), roomId);
    EXPECT_TRUE(room->IsAuto());
    return room;
  }

  // Creates the boost manager as a component on its own GameObject and registers it once; later
  // calls return the same pointer, so boosts add up within a test.
  TempUpgradesManager* Boosts() {
    if (!boosts) {
      boosts = engine::GameObject::Create("TempUpgradesManager")->AddComponent<TempUpgradesManager>();
      ManagersHolder::AddManager(boosts);
    }
    return boosts;
  }

  // Loads before registering, so a room that looks up the save system finds one that has already
  // read its state.
  void AddSaveSystem() {
    saveSystem = std::make_shared<Managers::SaveSystem::SaveSystem>();
    saveSystem->Load();
    ManagersHolder::AddManager(saveSystem);
  }

  std::shared_ptr<Currency::Wallet> wallet;
  std::shared_ptr<UpgradesManager> upgrades;
  std::shared_ptr<Managers::SaveSystem::SaveSystem> saveSystem;
  TempUpgradesManager* boosts = nullptr;
};

// GetKeyLevels returns how many steps have been passed, while the other two return levels. Level
// 250, for example, has key level 4 and lies between level 200 and level 300. From 100 on, the key
// level is 2 plus the full hundreds: 299 gives 2 + 2 = 4 and 450 gives 2 + 4 = 6.
TEST(RoomKeyLevels, StepAt25And50AndEveryHundred) {
  const std::vector<std::pair<int, int>> cases = {{0, 0},  {24, 0},  {25, 1},  {49, 1},  {50, 2},
                                                  {99, 2}, {100, 3}, {199, 3}, {299, 4}, {300, 5}, {450, 6}};
  for (const auto& [level, key] : cases) EXPECT_EQ(Room::GetKeyLevels(level), key) << level;
  EXPECT_EQ(Room::GetNextKeyLevel(0), 25);
  EXPECT_EQ(Room::GetNextKeyLevel(30), 50);
  EXPECT_EQ(Room::GetNextKeyLevel(60), 100);
  EXPECT_EQ(Room::GetNextKeyLevel(250), 300);
  EXPECT_EQ(Room::GetCurrentKeyLevel(10), 0);
  EXPECT_EQ(Room::GetCurrentKeyLevel(30), 25);
  EXPECT_EQ(Room::GetCurrentKeyLevel(60), 50);
  EXPECT_EQ(Room::GetCurrentKeyLevel(250), 200);
}

// The 60-second cycle is divided by 2, 4, 6 and 8 at levels 25, 50, 100 and 200. From there it
// stays at 7.5 seconds, however high the level.
TEST_F(RoomTest, TickDelayHalvesAtTheKeyLevelsUpToAnEighth) {
  const std::vector<std::pair<int, float>> cases = {{0, 60}, {1, 60}, {25, 30}, {50, 15}, {100, 10}, {200, 7.5f},
                                                    {300, 7.5f}, {900, 7.5f}};
  for (const auto& [level, delay] : cases) EXPECT_FLOAT_EQ(RoomAt(level)->TickDelay(), delay) << level;
}

// Income is level x start income x (1 + hearts x 0.02), with the heart part cut to a whole number.
// At level 10, 50 hearts give 10 x 10 x (1 + 1) = 200. Each check builds a new room, which
// computes with the wallet as it stands at that moment.
TEST_F(RoomTest, IncomeGrowsWithLevelAndWithEveryFiftyHearts) {
  EXPECT_EQ(RoomAt(0)->Income(), BigInteger(0));
  EXPECT_EQ(RoomAt(10)->Income(), BigInteger(100));
  wallet->SetCurrency(49, CurrencyType::B);
  EXPECT_EQ(RoomAt(10)->Income(), BigInteger(100));  // 49 x 0.02 is cut to 0
  wallet->SetCurrency(50, CurrencyType::B);
  EXPECT_EQ(RoomAt(10)->Income(), BigInteger(200));
  EXPECT_EQ(RoomAt(10)->SoftIncome(), BigInteger(200));
}

TEST_F(RoomTest, FromLevel300TheKeyLevelMultipliesIncomeButNotSoftIncome) {
  // Built before the recorders subscribe, so the key levels passed on the way to 299 are not
  // recorded.
  auto room = RoomAt(299);
  room->SetIcon(7);
  SignalRecorder<Signals::RoomIncomeUpdatedSignal> income(*bus);
  SignalRecorder<Signals::RoomSpeedUpdatedSignal> speed(*bus);
  room->UpgradeRoom(1);
  EXPECT_EQ(room->SoftIncome(), BigInteger(3000));
  // SoftIncome is 300 x 10 = 3000. Income carries a further factor, 3 at key level 5 and 6 at key
  // level 6.
  EXPECT_EQ(room->Income(), BigInteger(9000));
  ASSERT_EQ(income.count(), 1u);
  EXPECT_EQ(income.fired[0].IconId, 7);
  EXPECT_EQ(income.fired[0].KeyLevel, 5);
  // Recomputing without a new key level must not announce the income again.
  room->ApplyConfig();
  EXPECT_EQ(income.count(), 1u);
  room->UpgradeRoom(150);  // 450: key level 6
  EXPECT_EQ(room->Income(), BigInteger(4500 * 6));
  EXPECT_EQ(income.count(), 2u);
  // The cycle has been at its shortest since level 200, so these key levels announce income and
  // not speed.
  EXPECT_EQ(speed.count(), 0u);
}

TEST_F(RoomTest, CrossingSeveralKeyLevelsFiresOneSpeedSignalWithTheNewOne) {
  auto room = RoomAt(10);
  SignalRecorder<Signals::RoomSpeedUpdatedSignal> speed(*bus);
  // From 10 to 60 the room passes 25 and 50. One signal covers both and carries the final key
  // level, 2.
  room->UpgradeRoom(50);
  ASSERT_EQ(speed.count(), 1u);
  EXPECT_EQ(speed.fired[0].KeyLevel, 2);
  // Computes the same key level again, which is no news to announce.
  room->UpdateConfig();
  EXPECT_EQ(speed.count(), 1u);
}

// With a configured price of 100, room 1 is free, rooms 2 to 9 cost 100, rooms 11 to 18 cost 1000
// times that and rooms 20 to 27 a million times. Rooms 10 and 19 have fixed prices.
TEST_F(RoomTest, OpeningPricesDependOnTheLocation) {
  const std::vector<std::pair<int, BigInteger>> cases = {
      {1, 0}, {2, 100}, {9, 100}, {10, 1000}, {11, 100000}, {18, 100000}, {19, 1000000}, {20, 100000000}, {27, 100000000}};
  for (const auto& [id, price] : cases) EXPECT_EQ(RoomAt(0, Config(), id)->UpgradeCost(), price) << id;
  // Room 10 and room 19 whatever their configured price.
  EXPECT_EQ(RoomAt(0, Config(60, 10, "7"), 10)->UpgradeCost(), BigInteger(1000));
  EXPECT_EQ(RoomAt(0, Config(60, 10, "7"), 19)->UpgradeCost(), BigInteger(1000000));
  // An open room: P x coef ^ level, kept to four decimals.
  EXPECT_EQ(RoomAt(2, Config(60, 10, "100", 1.1f))->UpgradeCost(), BigInteger(121));
  // The price text may be a power. The location factor applies to opening only: room 11 at level 1
  // costs 1000 x 1.5 = 1500 for its next level.
  EXPECT_EQ(RoomAt(1, Config(60, 10, "10^3", 1.5f), 11)->UpgradeCost(), BigInteger(1500));
}

TEST_F(RoomTest, AManualRoomWaitsAfterOneCycleUntilCollected) {
  auto room = RoomAt(1);
  ASSERT_FALSE(room->IsAuto());
  // Both handlers write to one list, which shows the order of the two signals.
  std::vector<std::string> order;
  engine::Action<const Signals::WalletUpdatedSignal&> onWallet = [&](const auto&) { order.push_back("wallet"); };
  engine::Action<const Signals::RoomCollectedSignal&> onCollected = [&](const auto&) { order.push_back("collected"); };
  bus->Subscribe<Signals::WalletUpdatedSignal>(onWallet);
  bus->Subscribe<Signals::RoomCollectedSignal>(onCollected);
  int collectedEvents = 0;
  room->OnCollected += [&] { ++collectedEvents; };

  // 59 seconds of frames, just short of the 60-second cycle, so nothing may have been paid yet.
  for (int frame = 0; frame < 59 * 60; ++frame) {
    room->Tick();
    engine::Engine::Step();
  }
  EXPECT_TRUE(room->CurrentValue().IsZero());
  // Three more minutes would hold further cycles, but a manual room stops at the first one and
  // holds its 10.
  for (int frame = 0; frame < 3 * 60 * 60; ++frame) {
    room->Tick();
    engine::Engine::Step();
  }
  EXPECT_EQ(room->CurrentValue(), BigInteger(10));
  EXPECT_TRUE(room->alreadyCollect());
  EXPECT_FLOAT_EQ(room->Progress(), 1.0f);

  room->Collect();
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(10));
  // The money is in the wallet before the room reports the collection, so a listener to the second
  // signal already sees the new balance.
  EXPECT_EQ(order, (std::vector<std::string>{"wallet", "collected"}));
  EXPECT_TRUE(room->CurrentValue().IsZero());
  EXPECT_FALSE(room->alreadyCollect());
  EXPECT_EQ(room->DeltaTime(), 0.0f);
  EXPECT_EQ(collectedEvents, 1);

  room->Collect();  // nothing waits: nothing happens
  EXPECT_EQ(order.size(), 2u);
  EXPECT_EQ(collectedEvents, 1);
}

TEST_F(RoomTest, AnAutomaticRoomKeepsCycling) {
  auto room = AutoRoomAt(1, Config(10, 5));
  SignalRecorder<Signals::RoomCollectedSignal> collected(*bus);
  // 35 seconds hold three full 10-second cycles, 3 x 5 = 15. Stopping in mid-cycle keeps small
  // rounding of frame times from changing the count.
  for (int frame = 0; frame < 35 * 60; ++frame) {
    room->Tick();
    engine::Engine::Step();
  }
  EXPECT_EQ(room->CurrentValue(), BigInteger(15));
  EXPECT_FALSE(room->alreadyCollect());
  // Automatic income gathers in the room's CurrentValue; it reaches the wallet only through
  // Collect, which is not called here.
  EXPECT_EQ(collected.count(), 0u);
}

TEST_F(RoomTest, APurchaseRaisesTheLevelBeforeTheWalletPays) {
  auto room = RoomAt(0);
  // One short of the price of 100: the purchase is refused and the room stays closed.
  wallet->SetCurrency(99, CurrencyType::A);
  EXPECT_FALSE(room->IsUpgradeable());
  EXPECT_FALSE(room->Upgrade(false, 1));
  EXPECT_TRUE(room->IsClosed());

  wallet->SetCurrency(100, CurrencyType::A);
  EXPECT_TRUE(room->IsUpgradeable());
  std::vector<std::string> order;
  engine::Action<const Signals::WalletUpdatedSignal&> onWallet = [&](const auto&) { order.push_back("wallet"); };
  engine::Action<const Signals::RoomOpenedSignal&> onOpened = [&](const auto& s) {
    order.push_back("opened " + std::to_string(s.RoomId));
  };
  engine::Action<const Signals::RoomUpgradeSignal&> onUpgrade = [&](const auto& s) {
    order.push_back("level " + std::to_string(s.CurrentLevel));
  };
  bus->Subscribe<Signals::WalletUpdatedSignal>(onWallet);
  bus->Subscribe<Signals::RoomOpenedSignal>(onOpened);
  bus->Subscribe<Signals::RoomUpgradeSignal>(onUpgrade);
  EXPECT_TRUE(room->Upgrade(false, 1));
  EXPECT_EQ(room->RoomLevel(), 1);
  EXPECT_TRUE(room->WasEverOpened());
  EXPECT_TRUE(wallet->GetCurrency(CurrencyType::A).IsZero());
  // The next level costs 100 x 1.1 = 110.
  EXPECT_EQ(room->UpgradeCost(), BigInteger(110));
  // Free levels cost nothing, however many.
  EXPECT_TRUE(room->Upgrade(true, 5));
  EXPECT_EQ(room->RoomLevel(), 6);
  // Opening announces the room, not a level, and the payment comes after it. Five free levels make
  // a single level signal and touch no wallet.
  EXPECT_EQ(order, (std::vector<std::string>{"opened 2", "wallet", "level 6"}));
}

TEST_F(RoomTest, BuiltInPricesKeepRisingThroughLevelOneThousand) {
  auto configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
  auto init = configs->Init();
  // Init completes over later frames, so the engine runs until it is done, for at most five
  // seconds.
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return init.IsCompleted(); }, 5.0));
  const auto levels = configs->TryGetConfig<Managers::Configs::RoomsConfig>("LevelsConfig");
  ASSERT_TRUE(levels && !levels->roomConfigs.empty());
  // One room from each of the three price ranges.
  for (int roomId : {2, 11, 20}) {
    SCOPED_TRACE(roomId);
    // Room ids start at 1 and the list at 0. The remainder reuses a shorter list: with nine
    // entries, room 11 takes entry 10 % 9 = 1.
    const auto& config = levels->roomConfigs[static_cast<size_t>(roomId - 1) % levels->roomConfigs.size()];
    // The room gets its own copy, so the loaded configuration stays untouched.
    auto room = RoomAt(1, std::make_shared<RoomConfig>(*config), roomId);
    BigInteger previous = room->UpgradeCost();
    for (int level = 2; level <= 1000; ++level) {
      room->UpgradeRoom(1);
      // Strictly greater, so two neighbouring levels rounded to the same price would fail as well.
      ASSERT_GT(room->UpgradeCost(), previous) << "level " << level;
      previous = room->UpgradeCost();
    }
  }
}

TEST_F(RoomTest, ALockedGirlRefusesEveryPurchaseAndAMissingGirlNone) {
  auto configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
  // Three rooms are mapped to three girls and only one room is opened, so room 1 may be bought and
  // room 2 may not.
  configs->SetLocalConfig("PuzzleHolder",
                          R"({"puzzleData":[{"count":4,"level":0},{"count":6,"level":1}],"roomCount":3,)"
                          R"("openedRoomCount":1,"roomPuzzleMap":[0,1,2]})");
  ManagersHolder::AddManager(configs);
  ManagersHolder::AddManager(std::make_shared<Puzzle::PuzzleCollection>());
  // Far more than any price here, so a refusal can't come from lack of money.
  wallet->SetCurrency(1000000, CurrencyType::A);

  auto open = RoomAt(0, Config(), 1);
  EXPECT_TRUE(open->Upgrade(false, 1));
  EXPECT_EQ(open->GetRoomPuzzleLevel(), 1);
  auto locked = RoomAt(0, Config(), 2);
  EXPECT_FALSE(locked->Upgrade(false, 1));
  // Free levels are held back by the locked girl too.
  EXPECT_FALSE(locked->Upgrade(true, 3));
  EXPECT_TRUE(locked->IsClosed());
  // A room without a girl in the map is not held back.
  auto unmapped = RoomAt(0, Config(), 30);
  EXPECT_TRUE(unmapped->Upgrade(true, 1));
  EXPECT_EQ(unmapped->GetRoomPuzzleLevel(), 1);
}

TEST_F(RoomTest, EachBoostPaysItsMultiplierForThePartItCovers) {
  // A factor of 2 for 30 seconds covers the first three 10-second cycles of the spans below.
  Boosts()->AddGlobalUpgrade("WatchUpgrade", 2, 30, CurrencyType::A);
  auto room = RoomAt(1, Config(10, 5));
  EXPECT_EQ(room->SoftIncome(), BigInteger(5));
  EXPECT_EQ(room->Income(), BigInteger(10));
  // 3 cycles at x2, then 9 plain ones.
  EXPECT_EQ(room->GetIncomeForSeconds(120), BigInteger(15 * 5));
  // Only whole cycles count, so 9.9 of 10 seconds pay nothing, and neither does a negative span.
  EXPECT_EQ(room->GetIncomeForSeconds(9.9), BigInteger(0));
  EXPECT_EQ(room->GetIncomeForSeconds(-50), BigInteger(0));
  Boosts()->AddGlobalUpgrade("Other", 3, 60, CurrencyType::A);
  // Overlapping boosts add up: 3 x 5 x 2 + 6 x 5 x 3 + 6 x 5.
  EXPECT_EQ(room->GetIncomeForSeconds(120), BigInteger(30 + 90 + 30));
}

TEST_F(RoomTest, TimeAwayPaysAutomaticRoomsUpToTwelveHours) {
  AddSaveSystem();
  auto room = AutoRoomAt(1, Config(60, 5));
  // 90 seconds are one paid cycle and 30 seconds of progress towards the next.
  room->DoRestore(true, TimeSpan::FromSeconds(90));
  EXPECT_EQ(room->CurrentValue(), BigInteger(5));
  EXPECT_FLOAT_EQ(room->DeltaTime(), 30);
  // 45 seconds hold no full cycle. Added to the 30 already there they make 75, of which 60 are
  // kept.
  room->DoRestore(true, TimeSpan::FromSeconds(45));
  EXPECT_FLOAT_EQ(room->DeltaTime(), 60);  // capped at the cycle

  auto away = AutoRoomAt(1, Config(60, 5), 3);
  away->DoRestore(true, TimeSpan::FromHours(20));
  // 20 hours count as 12, which is 720 one-minute cycles of 5.
  EXPECT_EQ(away->CurrentValue(), BigInteger(12 * 60 * 5));

  // A clock set back takes nothing away.
  auto back = AutoRoomAt(1, Config(60, 5), 4);
  back->deltaTime = 20;
  back->DoRestore(true, TimeSpan::FromHours(-5));
  EXPECT_TRUE(back->CurrentValue().IsZero());
  EXPECT_FLOAT_EQ(back->DeltaTime(), 20);
}

TEST_F(RoomTest, TimeAwayOnlyFillsTheCycleOfAManualRoom) {
  AddSaveSystem();
  auto room = RoomAt(1, Config(60, 5));
  // Three hours would be 180 cycles for an automatic room; here they only complete the one in
  // progress, and the next Tick pays it.
  room->DoRestore(true, TimeSpan::FromHours(3));
  EXPECT_TRUE(room->CurrentValue().IsZero());
  EXPECT_FLOAT_EQ(room->DeltaTime(), 60);
  room->Tick();
  EXPECT_EQ(room->CurrentValue(), BigInteger(5));
  EXPECT_TRUE(room->alreadyCollect());
  auto back = RoomAt(1, Config(60, 5), 3);
  back->deltaTime = 10;
  back->DoRestore(true, TimeSpan::FromMinutes(-1));
  EXPECT_FLOAT_EQ(back->DeltaTime(), 10);
}

TEST_F(RoomTest, TheTimeSinceTheSaveIsPaidOnlyWithASaveSystem) {
  auto room = AutoRoomAt(1, Config(60, 5));
  // Without a save system there is no save time to measure from, so even an automatic room gets
  // nothing.
  room->DoRestore(false, TimeSpan::Zero());
  EXPECT_TRUE(room->CurrentValue().IsZero());
  AddSaveSystem();
  // Nothing loaded: the save time is the minimum date, so the cap applies.
  room->Initialize(true, false);
  EXPECT_EQ(room->CurrentValue(), BigInteger(12 * 60 * 5));
}

// A cycle length or divider of zero or less must never reach a division. Such a cycle pays nothing
// for a span, and such a divider is ignored, which leaves the delay at 60 seconds.
TEST_F(RoomTest, ACycleOrDividerOfZeroDividesNothing) {
  AddSaveSystem();
  auto zero = AutoRoomAt(1, Config(0, 5));
  EXPECT_FLOAT_EQ(zero->TickDelay(), 0);
  EXPECT_FLOAT_EQ(zero->Progress(), 1);
  EXPECT_TRUE(zero->GetIncomeForSeconds(3600).IsZero());
  zero->DoRestore(true, TimeSpan::FromHours(1));
  EXPECT_FLOAT_EQ(zero->DeltaTime(), 0);

  auto negative = AutoRoomAt(1, Config(-60, 5), 3);
  EXPECT_TRUE(negative->GetIncomeForSeconds(3600).IsZero());

  for (float divider : {0.0f, -2.0f}) {
    Upgrades().GetRoomUpgrade(4)->tickDivider = divider;
    auto room = RoomAt(1, Config(60, 5), 4);
    EXPECT_FLOAT_EQ(room->TickDelay(), 60) << divider;
  }
  Upgrades().GetRoomUpgrade(4)->tickDivider = 2;
  EXPECT_FLOAT_EQ(RoomAt(1, Config(60, 5), 4)->TickDelay(), 30);
}

TEST_F(RoomTest, CountlessCyclesSaturateInsteadOfOverflowing) {
  // The divider alone cuts the one-second cycle to a billionth of a second. 43200 seconds then
  // hold over 4 x 10^13 cycles, far beyond an int.
  Upgrades().GetRoomUpgrade(2)->tickDivider = 1e9f;
  auto room = RoomAt(300, Config(1, 1));
  // The delay must stay above zero, or the rule for empty cycles would apply and pay nothing.
  ASSERT_GT(room->TickDelay(), 0);
  // The cycle count stops at INT_MAX. The sum builds on SoftIncome, so the extra factor that
  // Income has at level 300 does not enter.
  EXPECT_EQ(room->GetIncomeForSeconds(43200), room->SoftIncome() * INT_MAX);
}

TEST_F(RoomTest, AResetClosesTheRoomAndKeepsWhatSurvivesIt) {
  auto room = RoomAt(30);
  room->SetIcon(4);
  // Puts three cycles of income into the room, which the reset must discard.
  room->DoIncome(3);
  SignalRecorder<Signals::RoomOpenedSignal> opened(*bus);
  SignalRecorder<Signals::RoomUpgradeSignal> upgraded(*bus);
  room->Reset();
  EXPECT_TRUE(room->IsClosed());
  EXPECT_TRUE(room->CurrentValue().IsZero());
  EXPECT_TRUE(room->Income().IsZero());
  // Level 30 had halved the delay to 30 seconds; a closed room is back to the configured 60.
  EXPECT_FLOAT_EQ(room->TickDelay(), 60);
  EXPECT_EQ(room->UpgradeCost(), BigInteger(100));
  EXPECT_TRUE(room->WasEverOpened());
  EXPECT_EQ(room->IconId(), 4);
  EXPECT_EQ(room->RoomId(), 2);
  EXPECT_EQ(opened.count() + upgraded.count(), 0u);
  // The key level starts over: reaching 25 again announces the speed again.
  SignalRecorder<Signals::RoomSpeedUpdatedSignal> speed(*bus);
  room->UpgradeRoom(25);
  EXPECT_EQ(speed.count(), 1u);
}

TEST_F(RoomTest, ARoomWithoutItsSignalBusStillWorks) {
  // Removed before the room is built, so building, upgrading and collecting all run without a bus.
  ManagersHolder::RemoveManager(bus.get());
  auto room = RoomAt(1, Config(10, 5));
  room->DoIncome(1);
  room->Collect();
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(5));
}

TEST_F(RoomTest, WithoutAWalletNothingIsCollectedOrBought) {
  ManagersHolder::RemoveManager(wallet.get());
  auto room = RoomAt(1);
  room->DoIncome(2);
  room->Collect();
  // The two cycles of 10 stay in the room when no wallet can take them, so Collect loses no
  // income.
  EXPECT_EQ(room->CurrentValue(), BigInteger(20));
  EXPECT_FALSE(room->Upgrade(false, 1));
  EXPECT_FALSE(room->IsUpgradeable());
}

}  // namespace
