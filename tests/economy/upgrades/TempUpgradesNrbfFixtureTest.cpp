// The timed boosts against mono's reference file "temp_upgrades.dat"
// (tools/nrbf-reference), read through the game's own save path.
#include <gtest/gtest.h>

#include <memory>

#include "economy/EconomyTypes.h"
#include "economy/upgrades/TempUpgradesManager.h"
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

using Currency::CurrencyType;
using economy_test::Local;
using GameCore::ManagersHolder;
using Managers::SaveSystem::SaveContainer;
using Managers::SaveSystem::SaveSystem;
using Managers::Upgrades::TempUpgradesManager;
using Container = TempUpgradesManager::TempUpgradesSaveContainer;

// SetUp leaves out the save system and the manager on purpose. The first test must load the file
// and register the save system before the manager is created, because the manager picks up its
// boosts at that moment.
class TempUpgradesNrbfFixtureTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
    Economy::RegisterEconomyTypes();
    ManagersHolder::AddManager(std::make_shared<GameCore::SignalSystem>());
  }
  TempUpgradesManager* CreateManager() {
    return engine::GameObject::Create("TempUpgradesManager")->AddComponent<TempUpgradesManager>();
  }
};

// The graph of TempUpgrades() in tools/nrbf-reference/Fixtures.cs, made by the manager.
SaveContainer TempUpgradesGraph(TempUpgradesManager& manager) {
  // One dated boost and two named ones that count seconds. The date is midnight, five and a half
  // hours after the save time set below.
  manager.CreateUpgrade(CurrencyType::C, 3, Local(2024, 3, 11, 0, 0, 0));
  manager.AddGlobalUpgrade("WatchUpgrade", 2, 1234.5f, CurrencyType::C);
  // Negative seconds stand for a boost that has run out but is still listed, so the file must keep
  // both the sign and the entry.
  manager.AddGlobalUpgrade("Ended", 3, -0.25f, CurrencyType::A);
  SaveContainer root;
  // A fixed time instead of the clock's, because the second test compares whole files byte for
  // byte.
  root.saveTime = Local(2024, 3, 10, 18, 30, 0);
  root.containers.push_back(manager.GetSaveContainer());
  return root;
}

TEST_F(TempUpgradesNrbfFixtureTest, TheGameStartsFromMonosBoostsAndAgesThem) {
  economy_test::InstallAsSaveFile("temp_upgrades.dat");
  auto saveSystem = std::make_shared<SaveSystem>();
  ASSERT_TRUE(saveSystem->Load());
  ManagersHolder::AddManager(saveSystem);
  TempUpgradesManager* manager = CreateManager();

  auto watch = manager->GetGlobalUpgrade("WatchUpgrade");
  ASSERT_TRUE(watch);
  EXPECT_EQ(watch->currencyType, CurrencyType::C);
  EXPECT_EQ(watch->multiplier, 2);
  EXPECT_FLOAT_EQ(watch->secondsLeft, 1234.5f);
  auto ended = manager->GetGlobalUpgrade("Ended");
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->currencyType, CurrencyType::A);
  EXPECT_FLOAT_EQ(ended->secondsLeft, -0.25f);
  auto dated = manager->GetUpgrades(CurrencyType::C);
  ASSERT_EQ(dated.size(), 1u);
  EXPECT_EQ(dated[0]->expireDate, Local(2024, 3, 11, 0, 0, 0));
  EXPECT_EQ(manager->GetGlobalMultiplier(), 18);  // 2 x 3 x 3: the ended one counts until the next frame

  // Ten minutes after that save: the watch boost loses them, the ended one goes.
  engine::Clock::SetNow(Local(2024, 3, 10, 18, 40, 0));
  // The span passed in is zero, so the ten minutes must come from the clock against the save time:
  // 18:40 less 18:30 is 600 seconds, and 1234.5 - 600 = 634.5. The pointer taken earlier sees the
  // change, so the record has to be aged in place.
  manager->Restore(false, engine::TimeSpan::Zero());
  EXPECT_NEAR(watch->secondsLeft, 634.5f, 0.01f);
  // The ended boost is dropped by a frame, not by the restore. What remains is 2 x 3 = 6, as the
  // dated boost runs until midnight.
  engine::Engine::Step();
  EXPECT_EQ(manager->GetGlobalUpgrade("Ended"), nullptr);
  EXPECT_EQ(manager->GetGlobalMultiplier(), 6);
}

// Our file of the same graph; make.sh checks that mono reads it as its own.
TEST_F(TempUpgradesNrbfFixtureTest, OurFileOfTheGraphReadsBackAsMonos) {
  TempUpgradesManager* manager = CreateManager();
  const std::vector<uint8_t> ours = serial::NrbfWriter::Write(TempUpgradesGraph(*manager));
  economy_test::Export("temp_upgrades.dat", ours);
  auto back = serial::NrbfReader::Read<SaveContainer>(ours);
  auto reference = serial::NrbfReader::Read<SaveContainer>(economy_test::Fixture("temp_upgrades.dat"));
  ASSERT_TRUE(back && reference);
  auto mine = back->containers.at(0).As<Container>();
  auto theirs = reference->containers.at(0).As<Container>();
  ASSERT_TRUE(mine && theirs);
  ASSERT_EQ(mine->globalUpgrades.size(), theirs->globalUpgrades.size());
  // The sizes are equal at this point, so finding each of their names in ours proves that the two
  // key sets are the same.
  for (const auto& [name, boost] : theirs->globalUpgrades) {
    SCOPED_TRACE(name);
    auto* other = mine->globalUpgrades.Find(name);
    ASSERT_TRUE(other);
    EXPECT_EQ((*other)->multiplier, boost->multiplier);
    // Exact comparison is fine here: 1234.5 and -0.25 have exact binary forms, and no frame has
    // run to age them.
    EXPECT_EQ((*other)->secondsLeft, boost->secondsLeft);
    EXPECT_EQ((*other)->currencyType, boost->currencyType);
  }
  ASSERT_EQ(mine->tempUpgrades.size(), 1u);
  EXPECT_EQ(mine->tempUpgrades[0]->expireDate, theirs->tempUpgrades.at(0)->expireDate);
  // The strictest check: the reference graph, written again by our writer, must give the same
  // bytes. This also covers what the field checks leave out, such as the save time.
  EXPECT_EQ(serial::NrbfWriter::Write(*reference), ours);
}

}  // namespace
