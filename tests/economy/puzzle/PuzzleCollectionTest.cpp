/*
 * Follows a collection of girls and their pictures from its configuration through play to a saved
 * and reloaded game. SetUp stores a generated configuration, and PuzzleCollection builds its girls
 * from it on construction, so a test that needs other girls replaces the text first. Tiles enter
 * through AddPuzzle, which fills the girl's current picture and fires an update; the tests then
 * read back the unlock flag, the income modifier and the priority list. Tests of saving also start
 * a SaveSystem before they create the collection.
 */
#include "economy/puzzle/PuzzleCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "economy/EconomyTypes.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/SignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/Engine.h"
#include "tests/economy/support/SignalRecorder.h"
#include "tests/economy/support/EconomyTest.h"

namespace {

using GameCore::ManagersHolder;
using Managers::Configs::ConfigManager;
using Managers::SaveSystem::SaveSystem;
using Puzzle::PuzzleCollection;
using Puzzle::PuzzleUpdatedSignal;
using Puzzle::TileGlobalId;

// 27 girls, nine per location, the first nine unlocked; each girl's chain
// has pictures of 4, 6 and 9 tiles at levels 0, 1 and 2; room r has girl r - 1.
std::string Config(int roomCount = 27, int openedRoomCount = 9) {
  std::string map;
  // roomCount sets both the number of girls and the length of the map, so Config(5, 2) maps five
  // rooms to girls 0 to 4.
  for (int i = 0; i < roomCount; ++i) map += (i ? "," : "") + std::to_string(i);
  return R"({"puzzleData":[{"count":4,"level":0},{"count":6,"level":1},{"count":9,"level":2}],"roomCount":)" +
         std::to_string(roomCount) + R"(,"openedRoomCount":)" + std::to_string(openedRoomCount) +
         R"(,"roomPuzzleMap":[)" + map + "]}";
}

class PuzzleCollectionTest : public economy_test::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    configs = std::make_shared<ConfigManager>("DefaultConfigs/DefaultConfig");
    // The text is set before any collection exists, since the girls are built in the constructor.
    // Init is not run here; the local text is enough.
    configs->SetLocalConfig("PuzzleHolder", Config());
    ManagersHolder::AddManager(configs);
  }
  // Loads before registering, so that a collection created afterwards meets the saved data. A
  // second call in the same test uses a new SaveSystem and so plays the part of a restarted game.
  void StartSaveSystem() {
    saveSystem = std::make_shared<SaveSystem>();
    saveSystem->Load();
    ManagersHolder::AddManager(saveSystem);
  }
  // Every tile of the girl's current picture, in order.
  static void CompleteCurrent(PuzzleCollection& collection, int girl) {
    auto current = collection.puzzles[girl]->CurrentPuzzle();
    // Level and picture are taken before the loop, because the last tile moves CurrentPuzzle on to
    // the next one.
    const int level = current->puzzleLevel;
    // The loop runs over a copy of the tile numbers, so it does not depend on what AddPuzzle does
    // to the picture meanwhile.
    for (int tile : std::vector<int>(current->puzzlePieces.begin(), current->puzzlePieces.end()))
      collection.AddPuzzle(TileGlobalId{girl, level, tile});
  }

  std::shared_ptr<ConfigManager> configs;
  std::shared_ptr<SaveSystem> saveSystem;
};

TEST_F(PuzzleCollectionTest, EveryGirlGetsTheConfiguredChain) {
  auto collection = std::make_shared<PuzzleCollection>();
  ASSERT_EQ(collection->puzzles.size(), 27u);
  for (int girl = 0; girl < 27; ++girl) {
    SCOPED_TRACE(girl);
    const auto& holder = collection->puzzles[girl];
    EXPECT_EQ(holder->puzzleId, girl);
    EXPECT_EQ(holder->isUnlocked, girl < 9);
    ASSERT_EQ(holder->puzzles.size(), 3u);
    EXPECT_EQ(holder->puzzles[2]->puzzleLevel, 2);
    // Tiles are numbered from 0 to count - 1, so the picture of six has tiles 0 to 5.
    EXPECT_EQ(holder->puzzles[1]->puzzlePieces, (serial::Array<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(holder->puzzles[0]->IsPuzzleCompleted(), girl < 9);  // the unlocked start with their first picture
    EXPECT_TRUE(holder->CanBuyChest());
    EXPECT_EQ(collection->GetRoomIdByPuzzleId(girl), girl + 1);
  }
  EXPECT_EQ(collection->puzzles[3]->puzzles[0]->collectedPuzzles, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(collection->puzzlePriority.empty());
  EXPECT_FALSE(collection->isPuzzleCollectionUnlocked);
}

TEST_F(PuzzleCollectionTest, TheIncomeModifierIsTheLevelReachedInTheChain) {
  auto collection = std::make_shared<PuzzleCollection>();
  // Girl 3 is one of the first nine, whose level-0 picture is complete from the start, so she is
  // already on level 1.
  EXPECT_EQ(collection->puzzles[3]->CurrentPuzzle()->puzzleLevel, 1);
  EXPECT_EQ(collection->GetIncomeModifierFromPuzzle(3), 1);
  EXPECT_EQ(collection->GetIncomeModifierFromPuzzle(12), 0);  // locked, on its level-0 picture
  CompleteCurrent(*collection, 3);
  EXPECT_EQ(collection->GetIncomeModifierFromPuzzle(3), 2);
  CompleteCurrent(*collection, 3);
  EXPECT_TRUE(collection->puzzles[3]->IsPuzzleComplete());
  // With the chain finished there is no next picture, and CurrentPuzzle stays on the last one
  // rather than becoming null.
  EXPECT_EQ(collection->puzzles[3]->CurrentPuzzle(), collection->puzzles[3]->puzzles[2]);
  // The last picture has level 2 but is complete, so the modifier goes one higher: it counts the
  // completed pictures.
  EXPECT_EQ(collection->GetIncomeModifierFromPuzzle(3), 3);
  EXPECT_EQ(collection->GetIncomeModifierFromPuzzle(27), 1);  // no such girl
  EXPECT_EQ(collection->GetIncomeModifierFromPuzzle(-1), 1);
}

TEST_F(PuzzleCollectionTest, CompletingTheFirstPictureUnlocksALockedGirl) {
  auto collection = std::make_shared<PuzzleCollection>();
  economy_test::SignalRecorder<PuzzleUpdatedSignal> updates(*bus);
  // Three of the four tiles, out of order: any order is accepted, but the girl stays locked until
  // the picture is full.
  for (int tile : {2, 0, 3}) collection->AddPuzzle(TileGlobalId{12, 0, tile});
  EXPECT_FALSE(collection->puzzles[12]->isUnlocked);
  collection->AddPuzzle(TileGlobalId{12, 0, 1});
  EXPECT_TRUE(collection->puzzles[12]->isUnlocked);
  // Tiles are kept in the order they came, not sorted.
  EXPECT_EQ(collection->puzzles[12]->puzzles[0]->collectedPuzzles, (std::vector<int>{2, 0, 3, 1}));
  EXPECT_EQ(collection->GetIncomeModifierFromPuzzle(12), 1);
  // One update for each accepted tile; unlocking the girl adds none of its own.
  ASSERT_EQ(updates.count(), 4u);
  EXPECT_EQ(updates.fired[3].tiledId, (TileGlobalId{12, 0, 1}));
  EXPECT_EQ(collection->puzzlePriority, (std::vector<int>{12}));  // met once
}

TEST_F(PuzzleCollectionTest, ATileGoesToTheCurrentPictureWhateverLevelItNames) {
  auto collection = std::make_shared<PuzzleCollection>();
  // Tile 5 exists in the six-tile picture of level 1 as well as in the level-2 picture that is
  // named. It lands in the former, so the level in the id does not choose the picture.
  collection->AddPuzzle(TileGlobalId{3, 2, 5});
  EXPECT_EQ(collection->puzzles[3]->puzzles[1]->collectedPuzzles, (std::vector<int>{5}));
  EXPECT_TRUE(collection->puzzles[3]->puzzles[2]->collectedPuzzles.empty());
}

TEST_F(PuzzleCollectionTest, TilesThatWouldRepeatOrOverfillAPictureAreIgnored) {
  auto collection = std::make_shared<PuzzleCollection>();
  collection->AddPuzzle(TileGlobalId{3, 1, 4});
  // Recording starts after the valid tile, so the count below covers refused tiles only and must
  // stay 0.
  economy_test::SignalRecorder<PuzzleUpdatedSignal> updates(*bus);
  const std::vector<TileGlobalId> refused = {
      {3, 1, 4},   // already collected
      {3, 1, 6},   // not a tile of the six-tile picture
      {3, 1, -1},
      {27, 0, 0},  // no such girl
      {-1, 0, 0},
  };
  for (const TileGlobalId& tile : refused) collection->AddPuzzle(tile);
  EXPECT_EQ(collection->puzzles[3]->puzzles[1]->collectedPuzzles, (std::vector<int>{4}));
  EXPECT_EQ(updates.count(), 0u);
  EXPECT_TRUE(log.ContainsFragment("[PuzzleCollection] Tile 4 of puzzle 3 ignored"));
  // A finished chain takes nothing more.
  CompleteCurrent(*collection, 5);
  // Girl 5 began with her first picture done, so two rounds, of six and nine tiles, finish her
  // chain.
  CompleteCurrent(*collection, 5);
  ASSERT_TRUE(collection->puzzles[5]->IsPuzzleComplete());
  // The recorder already holds the 15 updates of those rounds, so the check compares with this
  // count and not with 0.
  const size_t fired = updates.count();
  collection->AddPuzzle(TileGlobalId{5, 2, 0});
  EXPECT_EQ(updates.count(), fired);
  EXPECT_EQ(collection->puzzles[5]->puzzles[2]->collectedPuzzles.size(), 9u);
  EXPECT_EQ(collection->GetIncomeModifierFromPuzzle(5), 3);
}

TEST_F(PuzzleCollectionTest, RoomsMapToTheirGirls) {
  // The map has five entries for three girls: it may be longer than the list of girls, repeat a
  // girl or name one that does not exist. Room r reads entry r - 1, so room 1 leads to girl 2.
  configs->SetLocalConfig("PuzzleHolder",
                          R"({"puzzleData":[{"count":4,"level":0}],"roomCount":3,"openedRoomCount":3,)"
                          R"("roomPuzzleMap":[2,0,2,1,9]})");
  auto collection = std::make_shared<PuzzleCollection>();
  EXPECT_EQ(collection->GetPuzzleByRoom(0), nullptr);
  EXPECT_EQ(collection->GetPuzzleByRoom(1), collection->puzzles[2]);
  EXPECT_EQ(collection->GetPuzzleByRoom(4), collection->puzzles[1]);
  EXPECT_EQ(collection->GetPuzzleByRoom(5), nullptr);  // mapped to a girl that does not exist
  EXPECT_EQ(collection->GetPuzzleByRoom(6), nullptr);  // past the map
  // A girl of several rooms keeps the last; a girl of none has room 0.
  EXPECT_EQ(collection->GetRoomIdByPuzzleId(2), 3);
  EXPECT_EQ(collection->GetRoomIdByPuzzleId(0), 2);
  EXPECT_EQ(collection->GetRoomIdByPuzzleId(1), 4);
  EXPECT_EQ(collection->GetRoomIdByPuzzleId(4), 0);
  // An unknown id gets 0 as well. Rooms count from 1, so 0 cannot be mistaken for a real room.
  EXPECT_EQ(collection->GetRoomIdByPuzzleId(99), 0);
}

TEST_F(PuzzleCollectionTest, LocationsGroupTheConfiguredNumberOfRooms) {
  auto collection = std::make_shared<PuzzleCollection>();
  // The location is the index divided by the nine opened rooms, cut: 17 / 9 gives 1. Index 27 is
  // past the last room and gives -1.
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {8, 0}, {9, 1}, {17, 1}, {18, 2}, {26, 2}, {27, -1}};
  for (const auto& [index, location] : cases) EXPECT_EQ(collection->GetLocationIdByRoomId(index), location) << index;
  // The collection already exists, yet the change takes effect: the room counts are looked up at
  // the call, unlike the girls, who were built once.
  configs->SetLocalConfig("PuzzleHolder", Config(27, 0));  // no rooms per location: no division by zero
  EXPECT_EQ(collection->GetLocationIdByRoomId(3), -1);
  configs->SetLocalConfig("PuzzleHolder", "");
  EXPECT_EQ(collection->GetLocationIdByRoomId(3), -1);
}

TEST_F(PuzzleCollectionTest, ChestsAreCountedPerOffer) {
  auto collection = std::make_shared<PuzzleCollection>();
  // An offer never counted reads as 0, so callers need not register it first.
  EXPECT_EQ(collection->GetChestOpenedCount(7), 0);
  collection->AddChestCount(7);
  collection->AddChestCount(7);
  collection->AddChestCount(2);
  EXPECT_EQ(collection->GetChestOpenedCount(7), 2);
  EXPECT_EQ(collection->GetChestOpenedCount(2), 1);
}

TEST_F(PuzzleCollectionTest, GirlsJoinThePriorityWhenTheirRoomOpensOrATileComes) {
  auto collection = std::make_shared<PuzzleCollection>();
  Signals::RoomOpenedSignal opened;
  // Room 4 belongs to girl 3, who enters the list through the signal; girl 20 enters through her
  // first tile.
  opened.RoomId = 4;
  bus->Fire(opened);
  collection->AddPuzzle(TileGlobalId{20, 0, 0});
  collection->AddPuzzle(TileGlobalId{20, 0, 1});
  // A repeated opening, like the second tile above, neither adds the girl again nor moves her.
  bus->Fire(opened);
  opened.RoomId = 0;  // outside the map
  bus->Fire(opened);
  opened.RoomId = 28;
  bus->Fire(opened);
  // The order is that of first contact, and the room numbers 0 and 28, just outside 1 to 27, left
  // no entry.
  EXPECT_EQ(collection->puzzlePriority, (std::vector<int>{3, 20}));
}

TEST_F(PuzzleCollectionTest, ASavedGameKeepsItsTilesAndTheConfigurationItsGirls) {
  // Only girls 0 and 1 start unlocked, so the tile for girl 0 goes to her level-1 picture and the
  // one for girl 4 to her level-0 picture.
  configs->SetLocalConfig("PuzzleHolder", Config(5, 2));
  StartSaveSystem();
  {
    auto collection = std::make_shared<PuzzleCollection>();
    collection->AddPuzzle(TileGlobalId{0, 1, 3});
    collection->AddPuzzle(TileGlobalId{4, 0, 2});
    collection->AddChestCount(11);
    saveSystem->Save();
    // Lets the work started by the save finish before a second SaveSystem loads; without it the
    // load could come too early.
    engine::Worker::WaitIdle();
    saveSystem->RemoveAllSaveables();
  }
  // The next version has more girls and maps the rooms differently.
  configs->SetLocalConfig("PuzzleHolder",
                          R"({"puzzleData":[{"count":4,"level":0},{"count":6,"level":1}],"roomCount":7,)"
                          R"("openedRoomCount":2,"roomPuzzleMap":[6,5,4,3,2,1,0]})");
  StartSaveSystem();
  auto collection = std::make_shared<PuzzleCollection>();
  ASSERT_EQ(collection->puzzles.size(), 7u);
  EXPECT_EQ(collection->puzzles[0]->puzzles[1]->collectedPuzzles, (std::vector<int>{3}));
  EXPECT_EQ(collection->puzzles[4]->puzzles[0]->collectedPuzzles, (std::vector<int>{2}));
  EXPECT_EQ(collection->puzzles[4]->puzzles.size(), 3u);  // the saved chain as it was
  // Saved girls keep their three pictures, while girls 5 and 6 were not in the save and are built
  // from the new chain of two.
  EXPECT_EQ(collection->puzzles[6]->puzzles.size(), 2u);  // a new girl, fresh
  EXPECT_FALSE(collection->puzzles[6]->isUnlocked);
  // The priority list comes from the save, in its old order.
  EXPECT_EQ(collection->puzzlePriority, (std::vector<int>{0, 4}));
  EXPECT_EQ(collection->GetChestOpenedCount(11), 1);
  // The map is taken from the new configuration, not the save. Girl 6 is now its first entry and
  // so has room 1, which was girl 0's before.
  EXPECT_EQ(collection->roomPuzzleMap, (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(collection->GetRoomIdByPuzzleId(6), 1);
  // Compares identity: the container refers to this very collection and not to a copy of it.
  EXPECT_EQ(collection->GetSaveContainer().As<PuzzleCollection>(), collection);
}

TEST_F(PuzzleCollectionTest, AGameWithMoreSavedGirlsThanConfiguredDropsTheRest) {
  StartSaveSystem();
  {
    auto collection = std::make_shared<PuzzleCollection>();
    // Puts girl 20 on the priority list, though the next configuration has only girls 0 to 8.
    collection->AddPuzzle(TileGlobalId{20, 0, 3});
    saveSystem->Save();
    engine::Worker::WaitIdle();
    saveSystem->RemoveAllSaveables();
  }
  configs->SetLocalConfig("PuzzleHolder", Config(9, 9));
  StartSaveSystem();
  auto collection = std::make_shared<PuzzleCollection>();
  EXPECT_EQ(collection->puzzles.size(), 9u);
  // The saved list is not trimmed with the girls, so an id in it can lie past the end of puzzles.
  EXPECT_EQ(collection->puzzlePriority, (std::vector<int>{20}));
}

TEST_F(PuzzleCollectionTest, WithoutItsConfigurationTheCollectionIsEmpty) {
  configs->SetLocalConfig("PuzzleHolder", "");
  auto collection = std::make_shared<PuzzleCollection>();
  EXPECT_TRUE(collection->puzzles.empty());
  // Each call has an answer for the empty collection: null for a room, 1 for the income modifier,
  // and a tile is dropped without joining the priority list.
  EXPECT_EQ(collection->GetPuzzleByRoom(1), nullptr);
  EXPECT_EQ(collection->GetIncomeModifierFromPuzzle(0), 1);
  collection->AddPuzzle(TileGlobalId{0, 0, 0});
  EXPECT_TRUE(collection->puzzlePriority.empty());
  EXPECT_TRUE(log.ContainsFragment("[PuzzleCollection] No configuration PuzzleHolder"));
}

TEST_F(PuzzleCollectionTest, ACollectionGoneStopsHearingRoomOpenings) {
  auto collection = std::make_shared<PuzzleCollection>();
  // Drops the only reference the test holds, while the bus lives on and can still fire.
  collection.reset();
  Signals::RoomOpenedSignal opened;
  // Room 1 is in the map, so a handler still attached would have real work to do.
  opened.RoomId = 1;
  bus->Fire(opened);  // no crash: the handler is skipped
  SUCCEED();
}

}  // namespace
