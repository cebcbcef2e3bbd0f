// The puzzle collection against mono's reference file "puzzles.dat"
// (tools/nrbf-reference), read through the game's own save path.
#include <gtest/gtest.h>

#include <memory>

#include "economy/EconomyTypes.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/FrameworkTypes.h"
#include "framework/save/SaveContainer.h"
#include "framework/save/SaveSystem.h"
#include "framework/signals/SignalSystem.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "platform/serial/nrbf/NrbfWriter.h"
#include "tests/economy/support/SaveFiles.h"
#include "tests/support/EngineTest.h"

namespace {

using GameCore::ManagersHolder;
using Managers::Configs::ConfigManager;
using Managers::SaveSystem::SaveContainer;
using Managers::SaveSystem::SaveSystem;
using Puzzle::PuzzleCollection;
using Puzzle::TileGlobalId;

// Both tests use one small graph of girls and puzzle pieces, from opposite ends. One loads the
// reference file through SaveSystem and inspects the collection built on top of it; the other
// builds the graph by calls, writes it and compares the result with the decoded reference. Each
// test calls Configure before it constructs a collection, because the number of girls and the
// sizes of their puzzles come from that configuration.
class PuzzleNrbfFixtureTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
    Economy::RegisterEconomyTypes();
    ManagersHolder::AddManager(std::make_shared<GameCore::SignalSystem>());
    configs = std::make_shared<ConfigManager>("DefaultConfigs/DefaultConfig");
    ManagersHolder::AddManager(configs);
  }
  void Configure(int roomCount) {
    std::string map;
    // The comma goes before every entry but the first, so three rooms give "0,1,2". A trailing
    // comma would not be valid JSON.
    for (int i = 0; i < roomCount; ++i) map += (i ? "," : "") + std::to_string(i);
    configs->SetLocalConfig("PuzzleHolder", R"({"puzzleData":[{"count":4,"level":0},{"count":6,"level":1}],)"
                                            R"("roomCount":)" + std::to_string(roomCount) +
                                                R"(,"openedRoomCount":2,"roomPuzzleMap":[)" + map + "]}");
  }
  std::shared_ptr<ConfigManager> configs;
};

// The graph of Puzzles() in tools/nrbf-reference/Fixtures.cs, played into a fresh collection.
SaveContainer PuzzlesGraph(const std::shared_ptr<PuzzleCollection>& collection) {
  // The three numbers are girl, level and piece. Order matters: piece 3 is added before piece 0,
  // and the first test expects them back as {3, 0}, not sorted.
  collection->AddPuzzle(TileGlobalId{0, 1, 3});
  collection->AddPuzzle(TileGlobalId{0, 1, 0});
  collection->AddPuzzle(TileGlobalId{2, 0, 1});
  collection->AddChestCount(0);
  collection->AddChestCount(0);
  collection->AddChestCount(5);
  SaveContainer root;
  // A fixed time, because the second test ends with a byte comparison and a time taken from the
  // clock would differ on each run.
  root.saveTime = economy_test::Local(2024, 3, 10, 18, 30, 0);
  root.containers.push_back(collection->GetSaveContainer());
  return root;
}

TEST_F(PuzzleNrbfFixtureTest, TheGameStartsFromMonosCollection) {
  Configure(4);  // one girl more than the file holds
  // The file has to be in place before Load, and the save system registered before the collection
  // is constructed, since the constructor is handed nothing and has to find both through
  // ManagersHolder.
  economy_test::InstallAsSaveFile("puzzles.dat");
  auto saveSystem = std::make_shared<SaveSystem>();
  ASSERT_TRUE(saveSystem->Load());
  ManagersHolder::AddManager(saveSystem);
  auto collection = std::make_shared<PuzzleCollection>();

  ASSERT_EQ(collection->puzzles.size(), 4u);
  const auto& first = collection->puzzles[0];
  EXPECT_TRUE(first->isUnlocked);
  EXPECT_EQ(first->puzzles[0]->collectedPuzzles, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(first->puzzles[1]->collectedPuzzles, (std::vector<int>{3, 0}));
  // Six pieces, from the count of 6 that Configure gives level 1.
  EXPECT_EQ(first->puzzles[1]->puzzlePieces, (serial::Array<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(first->puzzles[1]->puzzleLevel, 1);
  EXPECT_FALSE(collection->puzzles[2]->isUnlocked);
  EXPECT_EQ(collection->puzzles[2]->puzzles[0]->collectedPuzzles, (std::vector<int>{1}));
  EXPECT_FALSE(collection->puzzles[3]->isUnlocked);  // fresh from the configuration
  // Girl 0 has one full level (four of four) and a second one with two of six, which makes 1. Girl
  // 2 has a single piece and no full level, which makes 0.
  EXPECT_EQ(collection->GetIncomeModifierFromPuzzle(0), 1);
  EXPECT_EQ(collection->GetIncomeModifierFromPuzzle(2), 0);
  // The girls who were given pieces, in the order they first got one; girl 2 is listed although
  // she is still locked.
  EXPECT_EQ(collection->puzzlePriority, (std::vector<int>{0, 2}));
  EXPECT_EQ(collection->GetChestOpenedCount(0), 2);
  EXPECT_EQ(collection->GetChestOpenedCount(5), 1);
  // The map is the identity and puzzles count from 0 but rooms from 1, so puzzle 3 belongs to room
  // 4.
  EXPECT_EQ(collection->GetRoomIdByPuzzleId(3), 4);
}

// Our file of the same graph; make.sh checks that mono reads it as its own.
TEST_F(PuzzleNrbfFixtureTest, OurFileOfTheGraphReadsBackAsMonos) {
  // Three rooms, as many as the reference holds, or the sizes compared below would differ.
  Configure(3);
  const std::vector<uint8_t> ours = serial::NrbfWriter::Write(PuzzlesGraph(std::make_shared<PuzzleCollection>()));
  economy_test::Export("puzzles.dat", ours);
  auto back = serial::NrbfReader::Read<SaveContainer>(ours);
  auto reference = serial::NrbfReader::Read<SaveContainer>(economy_test::Fixture("puzzles.dat"));
  ASSERT_TRUE(back && reference);
  auto mine = back->containers.at(0).As<PuzzleCollection>();
  auto theirs = reference->containers.at(0).As<PuzzleCollection>();
  ASSERT_TRUE(mine && theirs);
  EXPECT_EQ(mine->puzzleRoomMap, theirs->puzzleRoomMap);
  EXPECT_EQ(mine->roomPuzzleMap, theirs->roomPuzzleMap);
  EXPECT_EQ(mine->puzzlePriority, theirs->puzzlePriority);
  EXPECT_EQ(mine->chestsOpened, theirs->chestsOpened);
  // The sizes are asserted, not just expected, because the loops index both sides by the length of
  // ours.
  ASSERT_EQ(mine->puzzles.size(), theirs->puzzles.size());
  for (size_t girl = 0; girl < mine->puzzles.size(); ++girl) {
    SCOPED_TRACE(girl);
    EXPECT_EQ(mine->puzzles[girl]->isUnlocked, theirs->puzzles[girl]->isUnlocked);
    ASSERT_EQ(mine->puzzles[girl]->puzzles.size(), theirs->puzzles[girl]->puzzles.size());
    for (size_t level = 0; level < mine->puzzles[girl]->puzzles.size(); ++level)
      EXPECT_EQ(mine->puzzles[girl]->puzzles[level]->collectedPuzzles,
                theirs->puzzles[girl]->puzzles[level]->collectedPuzzles);
  }
  // Writing the decoded reference again must give our bytes exactly. This also covers what the
  // comparisons above leave out, such as the save time and the piece lists.
  EXPECT_EQ(serial::NrbfWriter::Write(*reference), ours);
}

}  // namespace
