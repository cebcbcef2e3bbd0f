// The upgrades' container against mono's reference file "upgrades.dat"
// (tools/nrbf-reference), read through the game's own save path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyTypes.h"
#include "economy/currency/Wallet.h"
#include "economy/upgrades/UpgradesManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveContainer.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/SignalSystem.h"
#include "platform/engine/Engine.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "platform/serial/nrbf/NrbfWriter.h"
#include "tests/economy/support/SaveFiles.h"
#include "tests/support/EngineTest.h"

namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using economy_test::Local;
using GameCore::ManagersHolder;
using Managers::SaveSystem::SaveContainer;
using Managers::Upgrades::Upgrade;
using Managers::Upgrades::UpgradesManager;
using Managers::Upgrades::UpgradesSaveContainer;
using Managers::Upgrades::UpgradeType;

// The rows cover the forms a price and a value can take: plain numbers, powers such as "10^4", a
// decimal comma in "2,5", and an empty price list that falls back on defaultPrice and coef.
constexpr const char* CatalogueA =
    R"({"upgrades":[)"
    R"({"sortPriority":1,"id":1,"upgradeType":0,"price":["250"],"titleKey":"UIMetaTexts/UP_1",)"
    R"("descKey":"Upgrade description/UP_DES_1","iconId":0,"values":["1"]},)"
    R"({"sortPriority":11,"id":11,"upgradeType":1,"price":["1000","10^4","10^5"],"titleKey":"UIMetaTexts/UP_2",)"
    R"("descKey":"Upgrade description/UP_DES_2","iconId":2,"values":["1","2,5"]},)"
    R"({"sortPriority":31,"id":31,"upgradeType":2,"price":[],"defaultPrice":"100000","coef":"10",)"
    R"("titleKey":"UIMetaTexts/UP_3","descKey":"Upgrade description/UP_DES_3","iconId":1,"values":["0","1.5"]}]})";
// Id 1 is used in the other catalogue too, so an id identifies a row only together with its
// currency. With no price list the levels cost 60, 120, 240 and so on.
constexpr const char* CatalogueC =
    R"({"upgrades":[{"sortPriority":1,"id":1,"upgradeType":2,"price":[],"defaultPrice":"60","coef":"2",)"
    R"("titleKey":"UIMetaTexts/UP_6","descKey":"Upgrade description/UP_DES_6","iconId":1,"values":["1","1.2"]}]})";

class UpgradesManagerNrbfFixtureTest : public testing_support::EngineTest {
 protected:
  // The configurations are registered before a test makes its UpgradesManager, which reads them to
  // build the catalogue. B gets none on purpose, and one test expects an empty list for it.
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
    Economy::RegisterEconomyTypes();
    ManagersHolder::AddManager(std::make_shared<GameCore::SignalSystem>());
    configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
    configs->SetLocalConfig("UpgradesConfigA", CatalogueA);
    configs->SetLocalConfig("UpgradesConfigC", CatalogueC);
    ManagersHolder::AddManager(configs);
  }
  std::shared_ptr<Managers::Configs::ConfigManager> configs;
};

// The index is the position in the list, not the upgrade's id. A currency without a list and an
// index past the end both give null.
std::shared_ptr<Upgrade> At(const Managers::Upgrades::UpgradeLists& lists, CurrencyType currency, size_t index) {
  const auto* list = lists.Find(currency);
  return list && index < list->size() ? (*list)[index] : nullptr;
}

// The graph of Upgrades() in tools/nrbf-reference/Fixtures.cs, made by the manager.
SaveContainer UpgradesGraph() {
  // The wallet must be registered before the first purchase, since a purchase without one is
  // refused. The amounts are ample: the A purchases cost 250 + 1000, the C purchases 60 + 120.
  auto wallet = std::make_shared<Currency::Wallet>();
  ManagersHolder::AddManager(wallet);
  wallet->SetCurrency(1000000, CurrencyType::A);
  wallet->SetCurrency(1000, CurrencyType::C);
  auto manager = std::make_shared<UpgradesManager>();
  // EXPECT and not ASSERT, because gtest's fatal assertions work only in functions that return
  // void. The two A rows both act on rooms 1, 10 and 19, so they share three room records.
  EXPECT_TRUE(manager->PurchaseUpgrade(CurrencyType::A, At(manager->Upgrades(), CurrencyType::A, 0)));
  EXPECT_TRUE(manager->PurchaseUpgrade(CurrencyType::A, At(manager->Upgrades(), CurrencyType::A, 1)));
  // The same row is bought twice to bring it to level 2. Each purchase multiplies the permanent
  // bonus of B by 1.2 and raises the counter by one.
  EXPECT_TRUE(manager->PurchaseUpgrade(CurrencyType::C, At(manager->Upgrades(), CurrencyType::C, 0)));
  EXPECT_TRUE(manager->PurchaseUpgrade(CurrencyType::C, At(manager->Upgrades(), CurrencyType::C, 0)));
  // The last argument false makes this a bonus until the reset, which is stored apart and does not
  // raise the counter.
  manager->IncreaseCurrencyBonus(CurrencyType::A, 1.5, false);
  SaveContainer root;
  root.saveTime = Local(2024, 3, 10, 18, 30, 0);
  root.containers.push_back(manager->GetSaveContainer());
  // The registry would otherwise keep the wallet after this function, and the rest of the test has
  // no use for it.
  ManagersHolder::RemoveManager(wallet.get());
  return root;
}

// Compares field by field so that a failure names the field, while the trace adds the id of the
// row.
void ExpectSameUpgrade(const Upgrade& mine, const Upgrade& theirs) {
  SCOPED_TRACE(theirs.id);
  EXPECT_EQ(mine.sortPriority, theirs.sortPriority);
  EXPECT_EQ(mine.id, theirs.id);
  EXPECT_EQ(mine.upgradeType, theirs.upgradeType);
  EXPECT_EQ(std::vector<BigInteger>(mine.price), std::vector<BigInteger>(theirs.price));
  EXPECT_EQ(mine.defaultPrice, theirs.defaultPrice);
  EXPECT_EQ(mine.coef, theirs.coef);
  EXPECT_EQ(mine.titleKey, theirs.titleKey);
  EXPECT_EQ(mine.descKey, theirs.descKey);
  EXPECT_EQ(mine.iconId, theirs.iconId);
  EXPECT_EQ(mine.values, theirs.values);
  EXPECT_EQ(mine.level, theirs.level);
}

TEST_F(UpgradesManagerNrbfFixtureTest, TheGameStartsFromMonosUpgradesWithTheSharingKept) {
  economy_test::InstallAsSaveFile("upgrades.dat");
  auto saveSystem = std::make_shared<Managers::SaveSystem::SaveSystem>();
  ASSERT_TRUE(saveSystem->Load());
  ManagersHolder::AddManager(saveSystem);
  // Made after the loaded save system is registered, otherwise it would start from the
  // configurations alone.
  auto manager = std::make_shared<UpgradesManager>();

  const auto automatic = At(manager->Upgrades(), CurrencyType::A, 0);
  ASSERT_TRUE(automatic);
  // Pointers are compared, not contents. The catalogue and the purchased list must hold one
  // object, or a later purchase would raise the level in one of them and leave the other behind.
  EXPECT_EQ(automatic, At(manager->PurchasedUpgrades(), CurrencyType::A, 0));
  EXPECT_EQ(At(manager->Upgrades(), CurrencyType::A, 1), At(manager->PurchasedUpgrades(), CurrencyType::A, 1));
  EXPECT_EQ(At(manager->Upgrades(), CurrencyType::C, 0), At(manager->PurchasedUpgrades(), CurrencyType::C, 0));
  EXPECT_EQ(automatic->level, 1);
  EXPECT_EQ(At(manager->Upgrades(), CurrencyType::C, 0)->level, 2);
  // The catalogue takes the configuration's rows again; the effect stays in the room's record.
  EXPECT_EQ(At(manager->Upgrades(), CurrencyType::A, 1)->values, (std::vector<std::string>{"1", "2,5"}));
  EXPECT_TRUE(manager->Upgrades().Find(CurrencyType::B)->empty());
  EXPECT_TRUE(manager->UpgradePurchased(CurrencyType::C, 1));
  // Row 31 is in the catalogue but was not bought, so being listed is not enough.
  EXPECT_FALSE(manager->UpgradePurchased(CurrencyType::A, 31));
  EXPECT_DOUBLE_EQ(manager->GetCurrencyBonus(CurrencyType::A), 1.5);
  // Two levels of the C row: 1.2 x 1.2 = 1.44. The 1.5 of A above is the bonus until the reset.
  EXPECT_DOUBLE_EQ(manager->GetCurrencyBonus(CurrencyType::B), 1.44);
  EXPECT_EQ(manager->GlobalCurrencyUpgradesCount(), 2);
  // Counted before GetRoomUpgrade is called, because that call makes a missing record and would
  // hide a gap.
  ASSERT_EQ(manager->RoomUpgrades().size(), 3u);
  EXPECT_EQ(manager->GetRoomUpgrade(19)->incomeMultiplier, 2.5f);
  EXPECT_TRUE(manager->GetRoomUpgrade(10)->autoCollect);
  // The next level of C 1 is priced from the saved level: 60 x 2 ^ 2.
  EXPECT_EQ(At(manager->Upgrades(), CurrencyType::C, 0)->GetPrice(), BigInteger(240));
}

// Our file of the same graph; make.sh checks that mono reads it as its own.
TEST_F(UpgradesManagerNrbfFixtureTest, OurFileOfTheGraphReadsBackAsMonos) {
  const std::vector<uint8_t> ours = serial::NrbfWriter::Write(UpgradesGraph());
  economy_test::Export("upgrades.dat", ours);
  auto back = serial::NrbfReader::Read<SaveContainer>(ours);
  auto reference = serial::NrbfReader::Read<SaveContainer>(economy_test::Fixture("upgrades.dat"));
  ASSERT_TRUE(back && reference);
  auto mine = back->containers.at(0).As<UpgradesSaveContainer>();
  auto theirs = reference->containers.at(0).As<UpgradesSaveContainer>();
  ASSERT_TRUE(mine && theirs);
  // B is included although nothing is bought or configured for it: both files must still hold a
  // list for it, and the lists must be equally long.
  for (CurrencyType currency : {CurrencyType::A, CurrencyType::B, CurrencyType::C}) {
    const auto* a = mine->upgrades.Find(currency);
    const auto* b = theirs->upgrades.Find(currency);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->size(), b->size());
    // Rows are paired by position, so the order of the list has to match as well.
    for (size_t i = 0; i < a->size(); ++i) ExpectSameUpgrade(*(*a)[i], *(*b)[i]);
  }
  // The sharing must survive our own writer and reader too: one object reached from both maps, not
  // two equal copies.
  EXPECT_EQ(At(mine->purchasedUpgrades, CurrencyType::A, 1), At(mine->upgrades, CurrencyType::A, 1));
  ASSERT_EQ(mine->tempUpgrades.size(), theirs->tempUpgrades.size());
  // In this container tempUpgrades holds the room records. The timed boosts of TempUpgradesManager
  // are kept in a list of the same name in another container.
  for (size_t i = 0; i < mine->tempUpgrades.size(); ++i) {
    EXPECT_EQ(mine->tempUpgrades[i]->roomId, theirs->tempUpgrades[i]->roomId);
    EXPECT_EQ(mine->tempUpgrades[i]->incomeMultiplier, theirs->tempUpgrades[i]->incomeMultiplier);
    EXPECT_EQ(mine->tempUpgrades[i]->autoCollect, theirs->tempUpgrades[i]->autoCollect);
  }
  EXPECT_EQ(mine->globalCurrencyUpgrades, theirs->globalCurrencyUpgrades);
  EXPECT_EQ(mine->tempCurrencyUpgrades, theirs->tempCurrencyUpgrades);
  EXPECT_EQ(mine->globalCurrencyUpgradesCounter, theirs->globalCurrencyUpgradesCounter);
  // Writing the reference graph again must give our bytes, which also covers the order of the
  // entries and the shared references.
  EXPECT_EQ(serial::NrbfWriter::Write(*reference), ours);
}

}  // namespace
