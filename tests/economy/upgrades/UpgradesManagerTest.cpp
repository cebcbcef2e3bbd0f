/*
 * Runs UpgradesManager against a real registry, wallet, configuration and save system, with small
 * catalogues built as JSON by the helpers. The fixture sets up the services first and makes the
 * manager and the rooms on first use, so a test can still change a configuration or remove a
 * service before the manager reads it. Purchases go from the catalogue object through the wallet
 * to room records, currency bonuses and signals, and the tests check each of these ends. Some
 * tests save, reset the engine and build the services again to see what a new manager takes from
 * the file.
 */
#include "economy/upgrades/UpgradesManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyTypes.h"
#include "economy/currency/Wallet.h"
#include "economy/numbers/Extensions.h"
#include "economy/rooms/RoomsHolder.h"
#include "economy/upgrades/premium/PremiumUpgrade.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/app/Application.h"
#include "tests/economy/support/SignalRecorder.h"
#include "tests/support/EngineTest.h"

namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using economy_test::SignalRecorder;
using GameCore::ManagersHolder;
using Gameplay::Locations::Rooms::RoomsHolder;
using Managers::Upgrades::PremiumUpgrade;
using Managers::Upgrades::PremiumUpgradeType;
using Managers::Upgrades::Upgrade;
using Managers::Upgrades::UpgradesManager;
using Managers::Upgrades::UpgradeType;

// One catalogue row in short form. The texts go into the JSON without escaping, so they must not
// contain quotes or backslashes.
struct Row {
  int id;
  UpgradeType type;
  std::vector<std::string> price;
  std::vector<std::string> values;
  std::string defaultPrice = {};  // empty: absent
  std::string coef = {};
};

// Writes the rows as the JSON text of an upgrades configuration. The id doubles as sortPriority,
// so the tables below, being in id order, are in priority order too.
std::string Catalogue(const std::vector<Row>& rows) {
  std::string json = R"({"upgrades":[)";
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    auto list = [](const std::vector<std::string>& texts) {
      std::string out = "[";
      // The comma goes before all texts but the first. An empty vector gives "[]", which is how a
      // row without a price list is written.
      for (size_t j = 0; j < texts.size(); ++j) out += (j ? ",\"" : "\"") + texts[j] + "\"";
      return out + "]";
    };
    // defaultPrice and coef are left out when empty instead of written as "", so that the tests
    // cover rows where the keys are absent.
    json += std::string(i ? "," : "") + R"({"sortPriority":)" + std::to_string(r.id) + R"(,"id":)" +
            std::to_string(r.id) + R"(,"upgradeType":)" + std::to_string(static_cast<int>(r.type)) +
            R"(,"price":)" + list(r.price) + (r.defaultPrice.empty() ? "" : R"(,"defaultPrice":")" + r.defaultPrice + "\"") +
            (r.coef.empty() ? "" : R"(,"coef":")" + r.coef + "\"") +
            R"(,"titleKey":"T","descKey":"D","iconId":0,"values":)" + list(r.values) + "}";
  }
  return json + "]}";
}

// Twenty-seven equal rooms, three sets of nine, so that room 2 has its counterparts in 11 and 20.
// An income of 10 per level keeps the expected numbers easy: level 10 earns 100.
std::string LevelsConfig() {
  std::string rooms;
  for (int id = 1; id <= 27; ++id)
    rooms += std::string(id > 1 ? "," : "") + R"({"roomId":)" + std::to_string(id) +
             R"(,"offset":50,"cycleTime":60,"startUpgradePrice":"100","upgradePriceCoef":1.1,"startIncome":10})";
  return R"({"roomConfigs":[)" + rooms + "]}";
}

// The first value names the target and the second the amount. For room upgrades the target is a
// room of the first set; for IncreaseAllIncome it is a currency, 0 for A and 1 for B. The hearts
// row has just an amount.
const std::vector<Row> kCatalogueA = {
    {1, UpgradeType::AutoCollect, {"250"}, {"1"}},
    {2, UpgradeType::AutoCollect, {"300"}, {"2"}},
    {11, UpgradeType::IncreaseRoomIncome, {"10", "20", "30"}, {"3", "1,5"}, "5", "3"},
    {21, UpgradeType::IncreaseRoomLevel, {"40"}, {"4", "10"}},
    {31, UpgradeType::IncreaseAllIncome, {"100"}, {"0", "2"}},
    {32, UpgradeType::IncreaseAllIncome, {"100"}, {"1", "1.5"}},
    {41, UpgradeType::IncreaseHeartsIncome, {"7"}, {"0,01"}},
};
// Row 1 has no price list, so its price grows from the start: 60, 120, 240. It is bought with C
// but raises the income of A.
const std::vector<Row> kCatalogueC = {
    {1, UpgradeType::IncreaseAllIncome, {}, {"0", "2"}, "60", "2"},
    {2, UpgradeType::AutoCollect, {"5"}, {"5"}},
};

class UpgradesManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build();
  }

  // The services the manager finds, in start-up order.
  void Build() {
    // Also run after a restart, so it must work on an engine that was just reset. The types are
    // registered before Load, which may have a file to read.
    GameCore::RegisterFrameworkTypes();
    Economy::RegisterEconomyTypes();
    bus = std::make_shared<GameCore::SignalSystem>();
    ManagersHolder::AddManager(bus);
    saveSystem = std::make_shared<Managers::SaveSystem::SaveSystem>();
    // The result is not checked, because a first start has no save file; after SaveAndRestart this
    // reads back what was written.
    saveSystem->Load();
    ManagersHolder::AddManager(saveSystem);
    storage = Managers::DataStorage::Create(saveSystem.get());
    ManagersHolder::AddManager(storage);
    wallet = std::make_shared<Currency::Wallet>();
    ManagersHolder::AddManager(wallet);
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    // Set again on each build, so a test that wants another catalogue after a restart has to
    // change it between SaveAndRestart and the first use of Manager().
    configs->SetLocalConfig("UpgradesConfigA", Catalogue(kCatalogueA));
    configs->SetLocalConfig("UpgradesConfigC", Catalogue(kCatalogueC));
    configs->SetLocalConfig("LevelsConfig", LevelsConfig());
    ManagersHolder::AddManager(configs);
  }

  // Makes the manager on the first call and registers it. The reference is good until
  // SaveAndRestart lets the manager go, so it should not be kept across that call.
  UpgradesManager& Manager() {
    if (!manager) {
      manager = std::make_shared<UpgradesManager>();
      ManagersHolder::AddManager(manager);
    }
    return *manager;
  }

  // The manager comes first, so that the rooms find it in the registry while they load. Loading
  // takes frames, hence the wait, with a limit of two seconds.
  RoomsHolder& Rooms() {
    if (!holder) {
      Manager();
      holder = engine::GameObject::Create("RoomsHolder")->AddComponent<RoomsHolder>();
      ManagersHolder::AddManager(holder);
      EXPECT_TRUE(engine::Engine::RunUntil([&] { return !holder->IsLoading(); }, 2.0));
    }
    return *holder;
  }

  // Returns the catalogue's own object, not a copy: a level set on it is the level the manager
  // sees. A missing list or id gives null.
  std::shared_ptr<Upgrade> Find(CurrencyType currency, int id) {
    if (const auto* list = Manager().Upgrades().Find(currency))
      for (const auto& upgrade : *list)
        if (upgrade->id == id) return upgrade;
    return nullptr;
  }

  // Keeps the order of the offer. A null offer and an empty one both give an empty vector, so
  // tests that tell them apart call GetUpgrades themselves.
  std::vector<int> OfferedIds(CurrencyType currency) {
    std::vector<int> ids;
    if (auto offered = Manager().GetUpgrades(currency))
      for (const auto& upgrade : *offered) ids.push_back(upgrade->id);
    return ids;
  }

  // An id that is not in the catalogue passes null on, which the manager answers with false.
  bool Buy(CurrencyType currency, int id) { return Manager().PurchaseUpgrade(currency, Find(currency, id)); }

  // Saves, then starts over as the next launch would. The worker must be idle before the engine is
  // reset, so that the file is complete when Build loads it. Clearing the two pointers makes
  // Manager() and Rooms() build new ones, and the wallet is new as well.
  void SaveAndRestart() {
    saveSystem->Save();
    engine::Worker::WaitIdle();
    engine::Engine::Step();
    engine::Engine::Reset();
    Build();
    manager = nullptr;
    holder = nullptr;
  }

  std::shared_ptr<GameCore::SignalSystem> bus;
  std::shared_ptr<Managers::SaveSystem::SaveSystem> saveSystem;
  std::shared_ptr<Managers::DataStorage> storage;
  std::shared_ptr<Currency::Wallet> wallet;
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
  std::shared_ptr<UpgradesManager> manager;
  RoomsHolder* holder = nullptr;
};

TEST_F(UpgradesManagerTest, TheCatalogueComesFromTheConfigurationsWithEvaluatedPrices) {
  const auto income = Find(CurrencyType::A, 11);
  ASSERT_TRUE(income);
  EXPECT_EQ(std::vector<BigInteger>(income->price), (std::vector<BigInteger>{10, 20, 30}));
  EXPECT_EQ(income->defaultPrice, BigInteger(5));
  EXPECT_EQ(income->coef, BigInteger(3));
  EXPECT_EQ(income->level, 0);
  EXPECT_EQ(income->upgradeType, UpgradeType::IncreaseRoomIncome);
  EXPECT_EQ(income->titleKey, "T");
  EXPECT_EQ(Find(CurrencyType::A, 1)->defaultPrice, BigInteger(0));  // absent texts are 0
  EXPECT_EQ(Manager().Upgrades().Find(CurrencyType::A)->size(), kCatalogueA.size());
  // No configuration of B: an empty list, still a list.
  ASSERT_TRUE(Manager().GetUpgrades(CurrencyType::B));
  EXPECT_TRUE(Manager().GetUpgrades(CurrencyType::B)->empty());
}

TEST_F(UpgradesManagerTest, ThePriceFollowsTheListThenGrowsWithTheWholeLevel) {
  const auto income = Find(CurrencyType::A, 11);
  // Levels 0 to 2 read the price list. After that the exponent is the whole level, not the steps
  // past the list: level 3 costs 5 x 3^3 = 135 and level 4 costs 5 x 3^4 = 405.
  const std::vector<BigInteger> expected = {10, 20, 30, 5 * 27, 5 * 81};
  for (int level = 0; level < 5; ++level) {
    income->level = level;
    EXPECT_EQ(income->GetPrice(), expected[level]) << level;
    EXPECT_EQ(income->Price(), expected[level]);
  }
}

TEST_F(UpgradesManagerTest, TheShopOffersWhatIsStillForSale) {
  Rooms();
  // One level opens a closed room. Rooms 1, 3 and 4 are the targets of rows 1, 11 and 21.
  for (int id : {1, 3, 4}) holder->GetRoom(id)->UpgradeRoom(1);
  // Room 2 is closed: its automatic collection is not offered.
  EXPECT_EQ(OfferedIds(CurrencyType::A), (std::vector<int>{1, 11, 21, 31, 32, 41}));
  wallet->SetCurrency(100000, CurrencyType::A);
  EXPECT_TRUE(Buy(CurrencyType::A, 1));
  EXPECT_TRUE(Buy(CurrencyType::A, 31));  // a price list of one, no growth: 0 afterwards
  EXPECT_TRUE(Buy(CurrencyType::A, 11));
  // Row 1 is gone because automatic collection is bought once, and row 31 because its price is now
  // 0. Row 11 stays, with two more listed prices and then growth.
  EXPECT_EQ(OfferedIds(CurrencyType::A), (std::vector<int>{11, 21, 32, 41}));
  EXPECT_EQ(Find(CurrencyType::A, 11)->level, 1);
  holder->GetRoom(2)->UpgradeRoom(1);
  EXPECT_EQ(OfferedIds(CurrencyType::A), (std::vector<int>{2, 11, 21, 32, 41}));
  // A reset empties the purchased lists: the automatic collection is on offer again.
  Manager().Reset();
  EXPECT_EQ(OfferedIds(CurrencyType::A), (std::vector<int>{1, 2, 11, 21, 31, 32, 41}));
  // A currency without a list gives null, unlike B, which has an empty one.
  EXPECT_FALSE(Manager().GetUpgrades(static_cast<CurrencyType>(7)));
}

TEST_F(UpgradesManagerTest, APurchaseNeedsTheWholePriceAndAnnouncesItself) {
  const auto upgrade = Find(CurrencyType::A, 41);
  // One short of the price of 7, to test the edge. A refused purchase must leave the level, the
  // purchased list and the wallet as they were.
  wallet->SetCurrency(6, CurrencyType::A);
  // Listens from before the refused attempts, so the count of one further down also proves that
  // they announced nothing.
  SignalRecorder<Signals::ShopItemPurchasedSignal> shop(*bus);
  EXPECT_FALSE(Manager().PurchaseUpgrade(CurrencyType::A, upgrade));
  EXPECT_EQ(upgrade->level, 0);
  EXPECT_FALSE(Manager().UpgradePurchased(CurrencyType::A, 41));
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(6));
  EXPECT_FALSE(Manager().PurchaseUpgrade(CurrencyType::A, nullptr));

  wallet->SetCurrency(7, CurrencyType::A);
  // Each handler adds its word, which records the order of the signals: the wallet has paid before
  // the upgrade is announced, and the shop signal comes last.
  std::vector<std::string> order;
  engine::Action<> onUpgrade = [&] { order.push_back("upgrade"); };
  engine::Action<const Signals::ShopItemPurchasedSignal&> onShop = [&](const auto&) { order.push_back("shop"); };
  engine::Action<const Signals::WalletUpdatedSignal&> onWallet = [&](const auto&) { order.push_back("wallet"); };
  bus->Subscribe<Signals::UpgradeSignal>(onUpgrade);
  bus->Subscribe<Signals::ShopItemPurchasedSignal>(onShop);
  bus->Subscribe<Signals::WalletUpdatedSignal>(onWallet);
  EXPECT_TRUE(Manager().PurchaseUpgrade(CurrencyType::A, upgrade));
  EXPECT_EQ(upgrade->level, 1);
  EXPECT_TRUE(wallet->GetCurrency(CurrencyType::A).IsZero());
  EXPECT_TRUE(Manager().UpgradePurchased(CurrencyType::A, 41));
  EXPECT_EQ(order, (std::vector<std::string>{"wallet", "upgrade", "shop"}));
  ASSERT_EQ(shop.count(), 1u);
  EXPECT_EQ(shop.fired[0].id, 41);
  EXPECT_EQ(shop.fired[0].currencyType, CurrencyType::A);
  EXPECT_EQ(shop.fired[0].price, BigInteger(7));
  EXPECT_EQ(shop.fired[0].type, Signals::ShopItemType::Upgrade);

  // With no wallet registered there is nothing to pay with, and the purchase must return false.
  ManagersHolder::RemoveManager(wallet.get());
  EXPECT_FALSE(Manager().PurchaseUpgrade(CurrencyType::A, Find(CurrencyType::A, 31)));
}

TEST_F(UpgradesManagerTest, RoomUpgradesActOnTheRoomAndItsCounterparts) {
  Rooms();
  // Opens two full sets of counterparts, but of the third only room 4. Rooms 13 and 22 stay closed
  // for the free levels at the end.
  for (int id : {2, 11, 20, 3, 12, 21, 4}) holder->GetRoom(id)->UpgradeRoom(1);
  wallet->SetCurrency(100000, CurrencyType::A);
  SignalRecorder<Signals::UpgradePurchasedSignal> purchased(*bus);
  EXPECT_TRUE(Buy(CurrencyType::A, 2));
  // One purchase sends a signal for each room it touches: 2, 11 and 20.
  ASSERT_EQ(purchased.count(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(purchased.fired[i].RoomId, 2 + 9 * static_cast<int>(i));
    EXPECT_EQ(purchased.fired[i].UpgradeType, UpgradeType::AutoCollect);
  }
  for (int id : {2, 11, 20}) EXPECT_TRUE(holder->GetRoom(id)->IsAuto()) << id;
  EXPECT_FALSE(holder->GetRoom(3)->IsAuto());

  // A decimal comma reads like a point.
  EXPECT_TRUE(Buy(CurrencyType::A, 11));
  // The purchase rewrites the text in the catalogue object itself, from "1,5" to "1.5".
  EXPECT_EQ(Find(CurrencyType::A, 11)->values, (std::vector<std::string>{"3", "1.5"}));
  for (int id : {3, 12, 21}) {
    EXPECT_FLOAT_EQ(Manager().GetRoomUpgrade(id)->incomeMultiplier, 1.5f);
    // Level 1 earns 10, times 1.5.
    EXPECT_EQ(holder->GetRoom(id)->Income(), BigInteger(15)) << id;
  }
  EXPECT_TRUE(Buy(CurrencyType::A, 11));
  // Levels multiply and do not add: 1.5 x 1.5 = 2.25. The tick divider belongs to the same record
  // and must stay untouched.
  EXPECT_FLOAT_EQ(Manager().GetRoomUpgrade(3)->incomeMultiplier, 2.25f);
  EXPECT_FLOAT_EQ(Manager().GetRoomUpgrade(3)->tickDivider, 1.0f);

  // Free levels only where the room is open: 4, not 13 and 22.
  EXPECT_TRUE(Buy(CurrencyType::A, 21));
  // The room was at level 1 and gets 10 free levels.
  EXPECT_EQ(holder->GetRoom(4)->RoomLevel(), 11);
  EXPECT_TRUE(holder->GetRoom(13)->IsClosed());
  EXPECT_TRUE(holder->GetRoom(22)->IsClosed());
}

TEST_F(UpgradesManagerTest, GlobalUpgradesRaiseTheHeartIncomeAndTheCurrencyBonuses) {
  Rooms();
  holder->GetRoom(1)->UpgradeRoom(10);
  wallet->SetCurrency(100000, CurrencyType::A);
  SignalRecorder<Signals::GlobalUpgradePurchasedSignal> global(*bus);
  EXPECT_TRUE(Buy(CurrencyType::A, 41));
  EXPECT_FLOAT_EQ(wallet->BCurrencyMultiplier(), 0.03f);
  EXPECT_EQ(global.count(), 1u);

  EXPECT_TRUE(Buy(CurrencyType::A, 31));  // A x2 until the reset
  EXPECT_DOUBLE_EQ(Manager().GetCurrencyBonus(CurrencyType::A), 2);
  EXPECT_EQ(Manager().GlobalCurrencyUpgradesCount(), 0);
  // Level 10 earns 100, doubled by the bonus of A.
  EXPECT_EQ(holder->GetRoom(1)->Income(), BigInteger(200));
  EXPECT_TRUE(Buy(CurrencyType::A, 32));  // B x1.5, permanent
  EXPECT_DOUBLE_EQ(Manager().GetCurrencyBonus(CurrencyType::B), 1.5);
  // The counter follows permanent bonuses, so the A bonus before it left it at 0.
  EXPECT_EQ(Manager().GlobalCurrencyUpgradesCount(), 1);
  EXPECT_EQ(global.count(), 3u);
}

TEST_F(UpgradesManagerTest, CurrencyBonusesMultiplyAndNeverFallBelowOne) {
  SignalRecorder<Signals::GlobalUpgradePurchasedSignal> global(*bus);
  EXPECT_DOUBLE_EQ(Manager().GetCurrencyBonus(CurrencyType::A), 1);
  // A factor of 1 or less is ignored altogether, permanent or not: no signal, no count and no
  // change to the bonus.
  Manager().IncreaseCurrencyBonus(CurrencyType::A, 1.0, true);
  Manager().IncreaseCurrencyBonus(CurrencyType::A, 0.5, false);
  EXPECT_EQ(global.count(), 0u);
  EXPECT_EQ(Manager().GlobalCurrencyUpgradesCount(), 0);
  EXPECT_DOUBLE_EQ(Manager().GetCurrencyBonus(CurrencyType::A), 1);
  Manager().IncreaseCurrencyBonus(CurrencyType::A, 2, true);
  Manager().IncreaseCurrencyBonus(CurrencyType::A, 2, true);
  EXPECT_DOUBLE_EQ(Manager().GetCurrencyBonus(CurrencyType::A), 4);
  EXPECT_EQ(Manager().GlobalCurrencyUpgradesCount(), 2);
  Manager().IncreaseCurrencyBonus(CurrencyType::C, 2, true);
  Manager().IncreaseCurrencyBonus(CurrencyType::C, 1.5, false);
  // The permanent part and the part until the reset are multiplied: 2 x 1.5 = 3.
  EXPECT_DOUBLE_EQ(Manager().GetCurrencyBonus(CurrencyType::C), 3);
  // Four accepted bonuses, two for A and two for C; the ignored ones added none.
  EXPECT_EQ(global.count(), 4u);
  // The wallet's reset payout takes the bonus of B.
  wallet->SetCurrency(10000, CurrencyType::A);
  EXPECT_EQ(wallet->GetBCurrency(), BigInteger(10));
  Manager().IncreaseCurrencyBonus(CurrencyType::B, 3, true);
  // The payout of 10 is tripled, and it is worked out on request, so the new bonus shows without a
  // change to the wallet.
  EXPECT_EQ(wallet->GetBCurrency(), BigInteger(30));
}

TEST_F(UpgradesManagerTest, AResetClearsTheRunAndKeepsCrystalLevelsAndPermanentBonuses) {
  Rooms();
  holder->GetRoom(3)->UpgradeRoom(1);
  wallet->SetCurrency(100000, CurrencyType::A);
  wallet->SetCurrency(1000, CurrencyType::C);
  EXPECT_TRUE(Buy(CurrencyType::A, 11));
  EXPECT_TRUE(Buy(CurrencyType::A, 11));
  // Costs 60, then 120, and leaves 820 of the 1000. The bonus this gives to A lasts until the
  // reset, although it was paid for with C.
  EXPECT_TRUE(Buy(CurrencyType::C, 1));
  EXPECT_TRUE(Buy(CurrencyType::C, 1));
  Manager().IncreaseCurrencyBonus(CurrencyType::B, 2, true);
  EXPECT_EQ(Find(CurrencyType::C, 1)->level, 2);
  Manager().Reset();
  EXPECT_EQ(Find(CurrencyType::A, 11)->level, 0);
  EXPECT_EQ(Find(CurrencyType::A, 11)->GetPrice(), BigInteger(10));
  // The level survives the reset while the purchased list is emptied, so the price stays at 60 x
  // 2^2 = 240 and UpgradePurchased is false.
  EXPECT_EQ(Find(CurrencyType::C, 1)->level, 2);
  EXPECT_EQ(Find(CurrencyType::C, 1)->GetPrice(), BigInteger(240));
  EXPECT_FALSE(Manager().UpgradePurchased(CurrencyType::C, 1));
  EXPECT_TRUE(Manager().RoomUpgrades().empty());
  EXPECT_DOUBLE_EQ(Manager().GetCurrencyBonus(CurrencyType::A), 1);  // the bonus until the reset is gone
  EXPECT_DOUBLE_EQ(Manager().GetCurrencyBonus(CurrencyType::B), 2);
  EXPECT_EQ(Manager().GlobalCurrencyUpgradesCount(), 1);
  // The first purchase after the reset starts the crystal upgrade at level 1 again, at its kept price.
  const BigInteger before = wallet->GetCurrency(CurrencyType::C);
  // The price is taken from the kept level 2 before the level is set, so this purchase costs 240
  // and leaves 580.
  EXPECT_TRUE(Buy(CurrencyType::C, 1));
  EXPECT_EQ(Find(CurrencyType::C, 1)->level, 1);
  EXPECT_EQ(before - wallet->GetCurrency(CurrencyType::C), BigInteger(240));
}

TEST_F(UpgradesManagerTest, TheRoomRecordIsMadeOnFirstUse) {
  // Asking is enough to make the record: it starts neutral, with a multiplier of 1 and no
  // automatic collection, and stays in the list.
  const auto first = Manager().GetRoomUpgrade(5);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->roomId, 5);
  EXPECT_FLOAT_EQ(first->incomeMultiplier, 1);
  EXPECT_FALSE(first->autoCollect);
  // The second call must return the same object, or changes made through the first pointer would
  // be lost.
  EXPECT_EQ(Manager().GetRoomUpgrade(5), first);
  EXPECT_EQ(Manager().RoomUpgrades().size(), 1u);
}

TEST_F(UpgradesManagerTest, ABoughtUpgradeStaysOneObjectInBothMapsAfterAReload) {
  wallet->SetCurrency(100000, CurrencyType::A);
  // Rooms() is not called in this test: the effect goes into the room record even when no rooms
  // are loaded.
  EXPECT_TRUE(Buy(CurrencyType::A, 11));
  Manager().IncreaseCurrencyBonus(CurrencyType::A, 2, false);
  SaveAndRestart();
  const auto catalogue = Find(CurrencyType::A, 11);
  const auto* purchased = Manager().PurchasedUpgrades().Find(CurrencyType::A);
  ASSERT_TRUE(catalogue && purchased);
  ASSERT_EQ(purchased->size(), 1u);
  // Same object, not an equal one: the save has to keep the reference shared between the two maps.
  EXPECT_EQ((*purchased)[0], catalogue);
  EXPECT_EQ(catalogue->level, 1);
  EXPECT_DOUBLE_EQ(Manager().GetCurrencyBonus(CurrencyType::A), 2);
  EXPECT_FLOAT_EQ(Manager().GetRoomUpgrade(3)->incomeMultiplier, 1.5f);
  // The next purchase raises the one object.
  wallet->SetCurrency(100000, CurrencyType::A);
  EXPECT_TRUE(Buy(CurrencyType::A, 11));
  // Bought through the catalogue and read through the purchased list, which still has one entry.
  EXPECT_EQ((*Manager().PurchasedUpgrades().Find(CurrencyType::A))[0]->level, 2);
  EXPECT_EQ(Manager().PurchasedUpgrades().Find(CurrencyType::A)->size(), 1u);
}

TEST_F(UpgradesManagerTest, TheSavedCatalogueIsMatchedWithTheConfigurationById) {
  wallet->SetCurrency(100000, CurrencyType::A);
  EXPECT_TRUE(Buy(CurrencyType::A, 11));
  EXPECT_TRUE(Buy(CurrencyType::A, 41));
  SaveAndRestart();
  // Row 11 gets a new price, row 41 goes, row 50 is new.
  std::vector<Row> changed = {kCatalogueA[0], kCatalogueA[2], {50, UpgradeType::AutoCollect, {"9"}, {"9"}}};
  changed[1].price = {"11", "22"};
  // This comes after the restart and before the first call of Manager(), so the new manager merges
  // the saved rows with this configuration.
  configs->SetLocalConfig("UpgradesConfigA", Catalogue(changed));
  const auto* list = Manager().Upgrades().Find(CurrencyType::A);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0]->id, 1);
  EXPECT_EQ((*list)[1]->id, 11);
  EXPECT_EQ((*list)[2]->id, 50);
  EXPECT_EQ((*list)[1]->level, 1);
  // The saved level 1 picks the second entry of the new list, so the progress is the save's and
  // the price is the configuration's.
  EXPECT_EQ((*list)[1]->GetPrice(), BigInteger(22));
  // The merge must update the saved object and not replace it, or the purchased list would point
  // at an old one.
  EXPECT_EQ((*list)[1], (*Manager().PurchasedUpgrades().Find(CurrencyType::A))[0]);
  EXPECT_EQ((*list)[2]->level, 0);
  // The purchased list keeps what the catalogue dropped.
  EXPECT_TRUE(Manager().UpgradePurchased(CurrencyType::A, 41));
}

TEST_F(UpgradesManagerTest, AMissingConfigurationKeepsTheSavedCatalogue) {
  wallet->SetCurrency(100000, CurrencyType::A);
  EXPECT_TRUE(Buy(CurrencyType::A, 41));
  SaveAndRestart();
  // Build has just set this configuration again, so its file has to go before the manager first
  // asks for it.
  std::filesystem::remove(std::filesystem::path(engine::Application::persistentDataPath()) / "UpgradesConfigA.json");
  // All the rows come from the save, including those that were not bought.
  EXPECT_EQ(Manager().Upgrades().Find(CurrencyType::A)->size(), kCatalogueA.size());
  EXPECT_EQ(Find(CurrencyType::A, 41)->level, 1);
}

TEST_F(UpgradesManagerTest, WithoutSaveSystemOrConfigurationsTheManagerStartsEmpty) {
  // Both are removed before the manager exists, as it is made by the first Manager() call in the
  // loop.
  ManagersHolder::RemoveManager(saveSystem.get());
  ManagersHolder::RemoveManager(configs.get());
  for (CurrencyType currency : {CurrencyType::A, CurrencyType::B, CurrencyType::C}) {
    auto offered = Manager().GetUpgrades(currency);
    // Not null but empty: the three currencies have a list even when there is nothing to fill it.
    ASSERT_TRUE(offered);
    EXPECT_TRUE(offered->empty());
  }
}

TEST_F(UpgradesManagerTest, APremiumBonusIsPricedByThePermanentBonusesBought) {
  // {0} is the place for the number of permanent bonuses bought, so the price doubles with each of
  // them.
  const PremiumUpgrade bonus(PremiumUpgradeType::Bonus, "200*2^{0}", "");
  const PremiumUpgrade skip(PremiumUpgradeType::TimeSkip, "30{0}", "4");
  EXPECT_EQ(bonus.Price(), "200*2^");  // no manager: the count is empty
  // The time skip keeps its text as it stands, placeholder included; the count goes into the Bonus
  // type.
  EXPECT_EQ(skip.Price(), "30{0}");
  Manager();
  EXPECT_EQ(bonus.Price(), "200*2^0");
  EXPECT_EQ(Extensions::ParseExpression(bonus.Price()), BigInteger(200));
  Manager().IncreaseCurrencyBonus(CurrencyType::A, 2, true);
  Manager().IncreaseCurrencyBonus(CurrencyType::A, 2, true);
  // Two permanent bonuses give "200*2^2", which evaluates to 800.
  EXPECT_EQ(Extensions::ParseExpression(bonus.Price()), BigInteger(800));
  EXPECT_EQ(PremiumUpgrade(PremiumUpgradeType::Award, "250", "").Price(), "250");
}

}  // namespace
