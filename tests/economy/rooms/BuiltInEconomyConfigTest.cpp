// The built-in configurations of the rooms and upgrades make a playable game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "economy/EconomyTypes.h"
#include "economy/currency/Wallet.h"
#include "economy/numbers/Extensions.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/GiftIconsProvider.h"
#include "economy/rooms/RoomsHolder.h"
#include "economy/upgrades/TempUpgradesManager.h"
#include "economy/upgrades/UpgradesManager.h"
#include "economy/upgrades/premium/PremiumUpgradesConfig.h"
#include "framework/configs/ConfigManager.h"
#include "framework/configs/RoomsConfig.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/signals/SignalSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/core/NumberParsing.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/SpriteAtlas.h"
#include "tests/support/EngineTest.h"

namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using GameCore::ManagersHolder;
using Gameplay::Locations::Rooms::GiftIconsProvider;
using Gameplay::Locations::Rooms::Room;
using Gameplay::Locations::Rooms::RoomsHolder;
using Managers::Configs::RoomsConfig;
using Managers::Upgrades::UpgradesConfig;
using Managers::Upgrades::UpgradesManager;
using Managers::Upgrades::UpgradeType;

// Here the configuration is the subject and not a prop: it is loaded by ConfigManager::Init and no
// test overrides it. The first tests check each row for values the game can work with, by running
// them through the real rooms, upgrades and price formulas. The last one plays 45 minutes of game
// time to see whether the numbers also work together. A change of balance in the data can
// therefore fail a test here without any change of code.
class BuiltInEconomyConfigTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
    Economy::RegisterEconomyTypes();
    ManagersHolder::AddManager(std::make_shared<GameCore::SignalSystem>());
    wallet = std::make_shared<Currency::Wallet>();
    ManagersHolder::AddManager(wallet);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    auto init = configs->Init();
    // Init completes only while the engine runs, so frames are run until it does, for at most five
    // seconds. A fatal failure in SetUp also keeps the test body from running on an unloaded
    // configuration.
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return init.IsCompleted(); }, 5.0));
    init.Result();
    ManagersHolder::AddManager(configs);
  }
  std::shared_ptr<Currency::Wallet> wallet;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
};

TEST_F(BuiltInEconomyConfigTest, TwentySevenRoomsGrowingWithinEachLocation) {
  const auto levels = configs->TryGetConfig<RoomsConfig>("LevelsConfig");
  ASSERT_TRUE(levels);
  ASSERT_EQ(levels->roomConfigs.size(), 27u);
  for (int i = 0; i < 27; ++i) {
    const auto& config = *levels->roomConfigs[i];
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(config.roomId, i + 1);
    EXPECT_EQ(config.offset, 50);
    EXPECT_GT(config.cycleTime, 0);
    EXPECT_GT(config.startIncome, 0);
    EXPECT_GT(config.upgradePriceCoef, 1.0f);
    EXPECT_GT(Extensions::ParseExpression(config.startUpgradePrice), BigInteger(0));
    // Rooms 1, 10 and 19 open a location of nine, so they have no earlier room there to be
    // compared with.
    if (i % 9 == 0) continue;
    // Within a location every room earns more per second and costs more to open than the one before.
    const auto& previous = *levels->roomConfigs[i - 1];
    // Divided as doubles, so that small differences in income per second are not lost to rounding.
    EXPECT_GT(static_cast<double>(config.startIncome) / config.cycleTime,
              static_cast<double>(previous.startIncome) / previous.cycleTime);
    // A Room made straight from its row has no upgrades yet, so its next cost is the price of
    // opening it.
    EXPECT_GT(Room(levels->roomConfigs[i], i + 1).UpgradeCost(), Room(levels->roomConfigs[i - 1], i).UpgradeCost());
  }
}

TEST_F(BuiltInEconomyConfigTest, EveryUpgradeRowIsWellFormedForItsType) {
  auto manager = std::make_shared<UpgradesManager>();
  for (const char* currency : {"A", "B", "C"}) {
    SCOPED_TRACE(currency);
    const auto config = configs->TryGetConfig<UpgradesConfig>(std::string("UpgradesConfig") + currency);
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->upgrades.empty());
    std::set<int> ids;
    for (const auto& row : config->upgrades) {
      SCOPED_TRACE(row.id);
      // insert reports false for an id already seen. The set is new for each currency, so the same
      // id may appear under A and B but not twice under one of them.
      EXPECT_TRUE(ids.insert(row.id).second);
      const auto upgrade = manager->CreateUpgrade(row);
      EXPECT_GT(upgrade->GetPrice(), BigInteger(0));
      EXPECT_FALSE(row.titleKey.empty());
      EXPECT_FALSE(row.descKey.empty());
      const auto& values = row.values;
      // Each type reads its values in its own way. A type without a case here gets only the common
      // checks above, so a new one needs its own.
      switch (row.upgradeType) {
        case UpgradeType::AutoCollect:
        case UpgradeType::IncreaseRoomIncome:
        case UpgradeType::IncreaseRoomLevel: {
          // Asserted because values[0], and values[1] for the two increases, are read below; the
          // automatic collection needs only the room.
          ASSERT_GE(values.size(), row.upgradeType == UpgradeType::AutoCollect ? 1u : 2u);
          const int room = std::stoi(values[0]);
          EXPECT_GE(room, 1);
          EXPECT_LE(room, 9);
          if (row.upgradeType == UpgradeType::IncreaseRoomIncome) {
            EXPECT_GT(engine::ParseDecimalFloat(values[1]), 1.0f);
          }
          if (row.upgradeType == UpgradeType::IncreaseRoomLevel) {
            EXPECT_GT(std::stoi(values[1]), 0);
          }
          break;
        }
        case UpgradeType::IncreaseAllIncome:
          ASSERT_EQ(values.size(), 2u);
          // The first value may only be 0 or 1; the second is the factor, which must be above 1 to
          // raise anything.
          EXPECT_GE(std::stoi(values[0]), 0);
          EXPECT_LE(std::stoi(values[0]), 1);
          EXPECT_GT(engine::ParseDecimalFloat(values[1]), 1.0f);
          break;
        case UpgradeType::IncreaseHeartsIncome:
          ASSERT_EQ(values.size(), 1u);
          EXPECT_GT(engine::ParseDecimalFloat(values[0]), 0.0f);
          break;
      }
      // Crystal levels outlive the reset, their purchased list does not: a
      // crystal row with an end to its prices would then be given away.
      if (std::string(currency) == "C") {
        EXPECT_GT(upgrade->defaultPrice, BigInteger(0));
        EXPECT_GT(upgrade->coef, BigInteger(1));
      }
    }
  }
  // The tutorial buys the automatic collection of room 1, id 1 of currency A, after collecting 500.
  const auto* catalogue = manager->Upgrades().Find(CurrencyType::A);
  ASSERT_TRUE(catalogue);
  // Looked up by id, so the rows may be reordered without breaking this test.
  const auto tutorial = std::find_if(catalogue->begin(), catalogue->end(), [](const auto& u) { return u->id == 1; });
  ASSERT_NE(tutorial, catalogue->end());
  EXPECT_EQ((*tutorial)->upgradeType, UpgradeType::AutoCollect);
  EXPECT_EQ((*tutorial)->values, std::vector<std::string>{"1"});
  EXPECT_LE((*tutorial)->GetPrice(), BigInteger(500));
}

TEST_F(BuiltInEconomyConfigTest, PremiumPricesEvaluateForEveryBonusCount) {
  const auto premium = configs->TryGetConfig<Managers::Upgrades::PremiumUpgradesConfig>("PremiumUpgradesConfig");
  ASSERT_TRUE(premium);
  std::set<Managers::Upgrades::PremiumUpgradeType> kinds;
  auto manager = std::make_shared<UpgradesManager>();
  // Price() takes no argument, so the number of bonuses bought has to reach it through the
  // registered manager.
  ManagersHolder::AddManager(manager);
  for (int bought = 0; bought < 8; ++bought) {
    for (const auto& offer : premium->upgrades) {
      kinds.insert(offer.premiumUpgradeType);
      EXPECT_GT(Extensions::ParseExpression(offer.Price()), BigInteger(0)) << offer.id;
      if (offer.premiumUpgradeType == Managers::Upgrades::PremiumUpgradeType::TimeSkip) {
        EXPECT_GT(std::stoi(offer.value), 0);
      }
    }
    // Added after the checks, so the first pass sees the prices with no bonus at all and the last
    // one those with seven.
    manager->IncreaseCurrencyBonus(CurrencyType::A, 2, true);
  }
  // All three kinds have to be on offer; the set ignores repeats over the eight passes.
  EXPECT_EQ(kinds.size(), 3u);
}

TEST_F(BuiltInEconomyConfigTest, TheGiftAtlasHasAnIconForEveryRoom) {
  auto count = GiftIconsProvider::GetIconsCount();
  // The count is not ready at once, so frames are run until it is. After that an icon is expected
  // without waiting.
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return count.IsCompleted(); }, 2.0));
  EXPECT_EQ(count.Result(), 27);
  // Icons are numbered from 0, so 26 is the last of 27, and 27 has to give null and not an error.
  auto icon = GiftIconsProvider::GetIcon(26);
  ASSERT_TRUE(icon.IsCompleted());
  ASSERT_TRUE(icon.Result());
  EXPECT_EQ(icon.Result()->name(), "gift_heart_locket");
  auto none = GiftIconsProvider::GetIcon(27);
  EXPECT_EQ(none.Result(), nullptr);
}

// A new player who collects twice a second, opens the next room as soon as
// it is affordable, buys the automatic collections and otherwise levels the
// cheapest room.
TEST_F(BuiltInEconomyConfigTest, ANewPlayerOpensTheFirstRoomsWithinMinutesAndLaterOnesTakeLonger) {
  ManagersHolder::AddManager(std::make_shared<UpgradesManager>());
  auto* boosts = engine::GameObject::Create("TempUpgradesManager")->AddComponent<Managers::Upgrades::TempUpgradesManager>();
  ManagersHolder::AddManager(boosts);
  ManagersHolder::AddManager(std::make_shared<Puzzle::PuzzleCollection>());
  auto* holder = engine::GameObject::Create("RoomsHolder")->AddComponent<RoomsHolder>();
  ManagersHolder::AddManager(holder);
  UpgradesManager* upgrades = nullptr;
  ASSERT_TRUE(ManagersHolder::TryGetManager(upgrades));

  // Seconds of game time at which the loop opened a room. A room that is open from the start gets
  // no entry, and reading it with [] gives 0, the start of the run.
  std::map<int, double> openedAt;
  constexpr double Step = 0.1;
  double now = 0;
  for (int frame = 0; now < 45 * 60; ++frame, now += Step) {
    engine::Engine::Step(Step);
    // Five frames of 0.1 seconds make the half second between two collections. Purchases are tried
    // only then, as the money comes in.
    if (frame % 5 != 0) continue;
    for (const auto& room : RoomsHolder::Rooms()) room->Collect();
    // Spends until nothing more can be bought. Each purchase starts the round again, so the next
    // room is always tried before an automatic collection, and that before a level.
    bool bought = true;
    while (bought) {
      bought = false;
      for (int id = 1; id <= 9 && !bought; ++id) {
        const auto room = holder->GetRoom(id);
        if (!room->IsClosed()) continue;
        // Upgrading a closed room opens it. The call returns false when the money is short, and
        // the room is tried again half a second later.
        if (room->Upgrade(false, 1)) {
          openedAt[id] = now;
          bought = true;
        }
        break;  // only the next room in line
      }
      if (bought) continue;
      // The loop over the offers is left right after a purchase, so it does not go on through a
      // list that the purchase may have changed.
      if (auto offers = upgrades->GetUpgrades(CurrencyType::A))
        for (const auto& offer : *offers)
          if (offer->upgradeType == UpgradeType::AutoCollect && upgrades->PurchaseUpgrade(CurrencyType::A, offer)) {
            bought = true;
            break;
          }
      if (bought) continue;
      // Among the open rooms the lowest cost wins, and on a tie the one found first.
      std::shared_ptr<Room> cheapest;
      for (const auto& room : RoomsHolder::Rooms())
        if (!room->IsClosed() && (!cheapest || room->UpgradeCost() < cheapest->UpgradeCost())) cheapest = room;
      if (cheapest && cheapest->Upgrade(false, 1)) bought = true;
    }
  }
  // Checked with count because [] would insert a missing room at 0, which would pass the limits
  // below.
  ASSERT_TRUE(openedAt.count(2) && openedAt.count(3) && openedAt.count(4));
  EXPECT_LT(openedAt[2], 3 * 60);
  EXPECT_LT(openedAt[3], 8 * 60);
  EXPECT_LT(openedAt[4], 15 * 60);
  // Together with the last check this brackets the pace: 45 minutes must be enough for room 5 but
  // not for room 9. The waits between are compared only up to the first room that was not opened.
  EXPECT_TRUE(openedAt.count(5));
  // Later rooms take longer: every wait is longer than the one before.
  for (int id = 3; id <= 9 && openedAt.count(id); ++id)
    EXPECT_GT(openedAt[id] - openedAt[id - 1], openedAt[id - 1] - (id > 2 ? openedAt[id - 2] : 0)) << id;
  EXPECT_FALSE(openedAt.count(9));
}

}  // namespace
