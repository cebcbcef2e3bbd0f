// The reward records of the key-value store against mono's reference file
// "rewards.dat" (tools/nrbf-reference), read through the game's own save path.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/EconomyTypes.h"
#include "economy/boosters/RewardManager.h"
#include "economy/boosters/records/DailyRewardData.h"
#include "economy/boosters/records/WheelAttemptData.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveContainer.h"
#include "framework/save/SaveSystem.h"
#include "framework/storage/DataStorage.h"
#include "framework/time/TimeProvider.h"
#include "platform/engine/time/Clock.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "platform/serial/nrbf/NrbfWriter.h"
#include "tests/economy/support/SaveFiles.h"
#include "tests/support/EngineTest.h"

namespace {

using Boosters::RewardManager;
using GameCore::ManagersHolder;
using Managers::DataStorage;
using Managers::SaveSystem::SaveContainer;
using Managers::SaveSystem::SaveSystem;
using UI::Windows::DailyReward::DailyRewardData;
using UI::Windows::Wheel::WheelAttemptData;

// Sets the clock to the moment stored in the reference records and registers the time provider,
// since the reward manager stamps its record while it is being built.
class RewardsNrbfFixtureTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
    Economy::RegisterEconomyTypes();
    engine::Clock::SetNow(economy_test::Local(2024, 5, 6, 7, 8, 9));
    ManagersHolder::AddManager(std::make_shared<PelluxUtils::TimeProvider>());
  }
};

// The graph of Rewards() in tools/nrbf-reference/Fixtures.cs: the first
// calendar as the reward manager stores it, the wheel's record as built.
SaveContainer RewardsGraph() {
  // The store must be registered before the manager is built: the constructor finds it there and
  // puts the daily record into it. The wheel's record is added second, and this order matters for
  // the comparison of bytes at the end.
  auto storage = std::make_shared<DataStorage>();
  ManagersHolder::AddManager(storage);
  RewardManager manager;
  auto wheel = std::make_shared<WheelAttemptData>();
  wheel->countdownStarted = engine::DateTime::Now();
  storage->PutData("WheelCountdown", wheel);
  SaveContainer root;
  // A fixed time, one second after the records, so that the written file is the same on each run.
  root.saveTime = economy_test::Local(2024, 5, 6, 7, 8, 10);
  root.containers.push_back(storage);
  return root;
}

TEST_F(RewardsNrbfFixtureTest, TheGameStartsFromMonosRecordsAndKeepsThem) {
  economy_test::InstallAsSaveFile("rewards.dat");
  // Weeks after the stored times, so a record created anew instead of read from the file would
  // give itself away by its date.
  engine::Clock::SetNow(economy_test::Local(2024, 6, 1, 0, 0, 0));
  auto saveSystem = std::make_shared<SaveSystem>();
  ASSERT_TRUE(saveSystem->Load());
  ManagersHolder::AddManager(saveSystem);
  auto storage = DataStorage::Create(saveSystem.get());
  ManagersHolder::AddManager(storage);
  // Built for the effect of its constructor alone, which must leave the loaded daily record
  // untouched.
  RewardManager manager;

  std::shared_ptr<DailyRewardData> daily;
  ASSERT_TRUE(storage->TryGetData("DailyRewardData", daily));
  ASSERT_TRUE(daily);
  EXPECT_EQ(daily->lastRewardIndex, 0);
  EXPECT_EQ(daily->lastTimeCollected, economy_test::Local(2024, 5, 6, 7, 8, 9));  // kept, not today
  std::shared_ptr<WheelAttemptData> wheel;
  ASSERT_TRUE(storage->TryGetData("WheelCountdown", wheel));
  ASSERT_TRUE(wheel);
  // RewardsGraph() does not set the number of attempts, so 3 is what a new wheel record starts
  // with.
  EXPECT_EQ(wheel->attemptsCount, 3);
  EXPECT_EQ(wheel->countdownStarted, economy_test::Local(2024, 5, 6, 7, 8, 9));
}

// Our file of the same graph; make.sh checks that mono reads it as its own.
TEST_F(RewardsNrbfFixtureTest, OurFileOfTheGraphIsMonosFile) {
  const std::vector<uint8_t> ours = serial::NrbfWriter::Write(RewardsGraph());
  // Exported before the comparison, so the file is there to be examined even when the bytes
  // differ.
  economy_test::Export("rewards.dat", ours);
  EXPECT_EQ(ours, economy_test::Fixture("rewards.dat"));
}

}  // namespace
