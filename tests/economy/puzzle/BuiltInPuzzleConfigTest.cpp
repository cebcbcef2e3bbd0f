// The built-in configuration "PuzzleHolder" makes a playable collection.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "economy/puzzle/PuzzleCollection.h"
#include "economy/puzzle/PuzzleInitData.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/signals/SignalSystem.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

using GameCore::ManagersHolder;
using Managers::Configs::ConfigManager;
using Puzzle::PuzzleCollection;
using Puzzle::PuzzleInitData;

class BuiltInPuzzleConfigTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A collection subscribes to room signals, so the bus must be registered before a test creates
    // one.
    ManagersHolder::AddManager(std::make_shared<GameCore::SignalSystem>());
    configs = std::make_shared<ConfigManager>("DefaultConfigs/DefaultConfig");
    auto init = configs->Init();
    // Init finishes asynchronously and needs the engine to run. A timeout is fatal here, and the
    // test body is then skipped.
    ASSERT_TRUE(engine::Engine::RunUntil([&] { return init.IsCompleted(); }, 5.0));
    init.Result();
    ManagersHolder::AddManager(configs);
  }
  std::shared_ptr<ConfigManager> configs;
};

TEST_F(BuiltInPuzzleConfigTest, TwentySevenGirlsInThreeLocationsOfNine) {
  auto config = configs->TryGetConfig<PuzzleInitData>("PuzzleHolder");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->roomCount, 27);
  EXPECT_EQ(config->openedRoomCount, 9);
  // Every room has its own girl.
  ASSERT_EQ(config->roomPuzzleMap.size(), 27u);
  // 27 distinct ids, all within 0 to 26 as checked below, make the map a permutation: no girl is
  // missing or repeated.
  EXPECT_EQ(std::set<int>(config->roomPuzzleMap.begin(), config->roomPuzzleMap.end()).size(), 27u);
  for (int id : config->roomPuzzleMap) {
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 27);
  }
  // The chain: the levels are the positions, the pictures grow.
  ASSERT_GE(config->puzzleData.size(), 2u);
  for (size_t i = 0; i < config->puzzleData.size(); ++i) {
    // A level also serves as the index into the chain, so a gap or a swap in the data would break
    // the match.
    EXPECT_EQ(config->puzzleData[i].level, static_cast<int>(i));
    EXPECT_GT(config->puzzleData[i].count, 0);
    if (i > 0) {
      EXPECT_GE(config->puzzleData[i].count, config->puzzleData[i - 1].count);
    }
  }
}

TEST_F(BuiltInPuzzleConfigTest, TheFirstLocationsGirlsStartUnlockedTheOthersLocked) {
  auto collection = std::make_shared<PuzzleCollection>();
  ASSERT_EQ(collection->puzzles.size(), 27u);
  for (int room = 1; room <= 27; ++room) {
    SCOPED_TRACE(room);
    auto holder = collection->GetPuzzleByRoom(room);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->isUnlocked, room <= 9);
    // An unlocked girl starts with her first picture complete, hence 1; a locked one has completed
    // none.
    EXPECT_EQ(collection->GetIncomeModifierFromPuzzle(holder->puzzleId), room <= 9 ? 1 : 0);
    EXPECT_EQ(collection->GetRoomIdByPuzzleId(holder->puzzleId), room);
    // Rooms count from 1 but this call takes an index from 0: room 10 is index 9, in location 1.
    EXPECT_EQ(collection->GetLocationIdByRoomId(room - 1), (room - 1) / 9);
  }
  // Index 27 is one past the last room.
  EXPECT_EQ(collection->GetLocationIdByRoomId(27), -1);
}

}  // namespace
