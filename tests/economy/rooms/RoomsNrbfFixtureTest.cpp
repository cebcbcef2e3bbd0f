// The rooms' container against mono's reference file "rooms.dat"
// (tools/nrbf-reference), read through the game's own save path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyTypes.h"
#include "economy/currency/Wallet.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/Room.h"
#include "economy/rooms/RoomsHolder.h"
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
using economy_test::Local;
using GameCore::ManagersHolder;
using Gameplay::Locations::Rooms::Room;
using Gameplay::Locations::Rooms::RoomsHolder;
using Managers::Configs::RoomConfig;
using Managers::SaveSystem::SaveContainer;
using Container = RoomsHolder::RoomsSaveContainer;

// Both type registrations run in SetUp, before a test body hands a SaveContainer to the reader or
// writer. The signal bus goes into the registry first, and each test then adds the managers its
// own rooms need.
class RoomsNrbfFixtureTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameCore::RegisterFrameworkTypes();
    Economy::RegisterEconomyTypes();
    ManagersHolder::AddManager(std::make_shared<GameCore::SignalSystem>());
  }
};

// The price stays text, so a form such as "3*10^7" goes into the file as written and comes back as
// written.
std::shared_ptr<RoomConfig> MakeConfig(int roomId, int offset, int cycleTime, std::string price, float coef,
                                       int income) {
  auto config = std::make_shared<RoomConfig>();
  config->roomId = roomId;
  config->offset = offset;
  config->cycleTime = cycleTime;
  config->startUpgradePrice = std::move(price);
  config->upgradePriceCoef = coef;
  config->startIncome = income;
  return config;
}

// The graph of Rooms() in tools/nrbf-reference/Fixtures.cs, made by the rooms themselves.
SaveContainer RoomsGraph() {
  // A short-lived upgrades manager, registered only while the rooms are built and driven. It gives
  // room 1 its automatic collection and is taken out again below, so the registry is left without
  // it when the graph is returned.
  auto upgrades = std::make_shared<Managers::Upgrades::UpgradesManager>();
  ManagersHolder::AddManager(upgrades);
  upgrades->GetRoomUpgrade(1)->autoCollect = true;
  // One config object serves rooms 1 and 10. Building a second with equal values would change the
  // graph, because the tests check that both rooms still point at the same object after reading.
  const auto first = MakeConfig(1, 50, 2, "4", 1.07f, 1);
  const auto second = MakeConfig(2, 0, 480, "3*10^7", 1.08f, 2000000000);
  auto automatic = std::make_shared<Room>(first, 1);
  automatic->UpgradeRoom(30);
  automatic->SetIcon(3);
  // Level 30 at a start income of 1 gives 30 a cycle, so 7 cycles leave 210, the value expected
  // from the reference file.
  automatic->DoIncome(7);
  automatic->deltaTime = 0.5f;
  auto waiting = std::make_shared<Room>(second, 2);
  waiting->UpgradeRoom(1000);
  // The expected value of this room, 96000000048000000000000, is 2,000,000,001 times
  // 48,000,000,000,000. That is one cycle more than the DoIncome call below pays, which fits
  // CompleteProgress having paid one itself. The total is far beyond 64 bits, so it also exercises
  // large numbers.
  waiting->CompleteProgress();
  waiting->DoIncome(2000000000);
  waiting->SetIcon(0);
  auto reset = std::make_shared<Room>(first, 10);
  // Opened once and then reset, which gives the state where a room is closed but still remembers
  // that it was opened.
  reset->UpgradeRoom(1);
  reset->Reset();
  reset->SetIcon(26);
  auto container = std::make_shared<Container>();
  // The order counts: the tests reach these rooms by index, and the comparison with the reference
  // pairs them by position.
  container->rooms = {automatic, waiting, reset};
  SaveContainer root;
  root.saveTime = Local(2024, 3, 10, 18, 30, 0);
  root.containers.push_back(serial::ObjectRef(container));
  ManagersHolder::RemoveManager(upgrades.get());
  return root;
}

// Compares floats exactly, since both sides come out of the same binary format and no rounding is
// expected. The trace adds the room's number to a failure.
void ExpectSameRoom(const Room& mine, const Room& theirs) {
  SCOPED_TRACE(theirs.RoomId());
  EXPECT_EQ(mine.RoomId(), theirs.RoomId());
  EXPECT_EQ(mine.RoomLevel(), theirs.RoomLevel());
  EXPECT_EQ(mine.CurrentValue(), theirs.CurrentValue());
  EXPECT_EQ(mine.WasEverOpened(), theirs.WasEverOpened());
  EXPECT_EQ(mine.SoftIncome(), theirs.SoftIncome());
  EXPECT_EQ(mine.Income(), theirs.Income());
  EXPECT_EQ(mine.UpgradeCost(), theirs.UpgradeCost());
  EXPECT_EQ(mine.TickDelay(), theirs.TickDelay());
  EXPECT_EQ(mine.alreadyCollect(), theirs.alreadyCollect());
  EXPECT_EQ(mine.Offset(), theirs.Offset());
  EXPECT_EQ(mine.IconId(), theirs.IconId());
  EXPECT_EQ(mine.deltaTime, theirs.deltaTime);
  EXPECT_EQ(mine.IsAuto(), theirs.IsAuto());
  // Guards the dereferences below. A failed ASSERT leaves only this helper, so the caller's loop
  // still goes on to the next room.
  ASSERT_TRUE(mine.Config() && theirs.Config());
  EXPECT_EQ(mine.Config()->cycleTime, theirs.Config()->cycleTime);
  EXPECT_EQ(mine.Config()->startUpgradePrice, theirs.Config()->startUpgradePrice);
  EXPECT_EQ(mine.Config()->upgradePriceCoef, theirs.Config()->upgradePriceCoef);
  EXPECT_EQ(mine.Config()->startIncome, theirs.Config()->startIncome);
}

TEST_F(RoomsNrbfFixtureTest, MonosRoomsReadWithEveryFieldAndTheSharedConfiguration) {
  auto reference = serial::NrbfReader::Read<SaveContainer>(economy_test::Fixture("rooms.dat"));
  ASSERT_TRUE(reference);
  auto rooms = reference->containers.at(0).As<Container>();
  ASSERT_TRUE(rooms);
  ASSERT_EQ(rooms->rooms.size(), 3u);
  const Room& automatic = *rooms->rooms[0];
  EXPECT_EQ(automatic.RoomId(), 1);
  EXPECT_EQ(automatic.RoomLevel(), 30);
  EXPECT_EQ(automatic.CurrentValue(), BigInteger(210));
  EXPECT_TRUE(automatic.IsAuto());
  EXPECT_FLOAT_EQ(automatic.deltaTime, 0.5f);
  EXPECT_EQ(automatic.Offset(), 50);
  const Room& waiting = *rooms->rooms[1];
  EXPECT_EQ(waiting.CurrentValue(), BigInteger::Parse("96000000048000000000000"));
  // Close to 30,000,000 times 1.08 to the power 1000, about 7.96 * 10^40. The digits are compared
  // in full, so a change in how the cost is computed or stored shows up here.
  EXPECT_EQ(waiting.UpgradeCost(), BigInteger::Parse("79596505044957224997310447208204599296000"));
  EXPECT_TRUE(waiting.alreadyCollect());
  EXPECT_EQ(waiting.Config()->startUpgradePrice, "3*10^7");
  const Room& reset = *rooms->rooms[2];
  EXPECT_TRUE(reset.IsClosed());
  EXPECT_TRUE(reset.WasEverOpened());
  EXPECT_EQ(reset.IconId(), 26);
  // Compares the handles and not the field values: a reader that made a copy for each reference
  // would fail here even with equal contents.
  EXPECT_EQ(reset.Config(), automatic.Config());
}

TEST_F(RoomsNrbfFixtureTest, TheGameStartsFromMonosRoomsAndPaysTheTimeSinceTheSave) {
  // The file has to be in place before Load, and the clock is set ten minutes after the 18:30 save
  // time so that there is income to pay.
  economy_test::InstallAsSaveFile("rooms.dat");
  engine::Clock::SetNow(Local(2024, 3, 10, 18, 40, 0));
  auto saveSystem = std::make_shared<Managers::SaveSystem::SaveSystem>();
  ASSERT_TRUE(saveSystem->Load());
  ManagersHolder::AddManager(saveSystem);
  ManagersHolder::AddManager(std::make_shared<Currency::Wallet>());
  auto configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
  std::string levels = R"({"roomConfigs":[)";
  // Rooms 1 to 27 all get the same settings, which differ from those saved for room 1 (a cycle of
  // 2 and an income of 1). The results below therefore show which configuration is used.
  for (int id = 1; id <= 27; ++id)
    levels += std::string(id > 1 ? "," : "") + R"({"roomId":)" + std::to_string(id) +
              R"(,"offset":50,"cycleTime":60,"startUpgradePrice":"100","upgradePriceCoef":1.1,"startIncome":10})";
  configs->SetLocalConfig("LevelsConfig", levels + "]}");
  ManagersHolder::AddManager(configs);
  auto upgrades = std::make_shared<Managers::Upgrades::UpgradesManager>();
  ManagersHolder::AddManager(upgrades);
  // Set before the holder is created, so that room 1 already collects by itself when the time away
  // is paid.
  upgrades->GetRoomUpgrade(1)->autoCollect = true;
  auto* holder = engine::GameObject::Create("RoomsHolder")->AddComponent<RoomsHolder>();
  ManagersHolder::AddManager(holder);

  const auto automatic = holder->GetRoom(1);
  ASSERT_TRUE(automatic);
  // Level 30 at the current configuration: 300 a cycle of 30 seconds, 20 cycles in ten minutes.
  EXPECT_EQ(automatic->RoomLevel(), 30);
  EXPECT_FLOAT_EQ(automatic->TickDelay(), 30);
  EXPECT_EQ(automatic->CurrentValue(), BigInteger(210 + 20 * 300));
  EXPECT_EQ(automatic->IconId(), 3);
  // Automatic collection was switched on for room 1 only, so ten minutes away leave this value
  // exactly as saved.
  EXPECT_EQ(holder->GetRoom(2)->CurrentValue(), BigInteger::Parse("96000000048000000000000"));
  EXPECT_EQ(holder->GetRoom(2)->RoomLevel(), 1000);
  EXPECT_TRUE(holder->GetRoom(10)->IsClosed());
  EXPECT_TRUE(holder->GetRoom(10)->WasEverOpened());
  // Room 3 is not in the save: it starts closed, with -1 as its icon until loading ends.
  EXPECT_TRUE(holder->GetRoom(3)->IsClosed());
  EXPECT_EQ(holder->GetRoom(3)->IconId(), -1);
  // Icons are settled while frames run, hence the wait of up to 2 seconds. A saved icon survives
  // it, and a room without one gets a non-negative number.
  ASSERT_TRUE(engine::Engine::RunUntil([&] { return !holder->IsLoading(); }, 2.0));
  EXPECT_EQ(holder->GetRoom(10)->IconId(), 26);
  EXPECT_GE(holder->GetRoom(3)->IconId(), 0);
}

// Our file of the same graph; make.sh checks that mono reads it as its own.
TEST_F(RoomsNrbfFixtureTest, OurFileOfTheGraphReadsBackAsMonos) {
  const std::vector<uint8_t> ours = serial::NrbfWriter::Write(RoomsGraph());
  // Exported before the assertions, so the file is there for mono even when the comparison below
  // fails.
  economy_test::Export("rooms.dat", ours);
  auto back = serial::NrbfReader::Read<SaveContainer>(ours);
  auto reference = serial::NrbfReader::Read<SaveContainer>(economy_test::Fixture("rooms.dat"));
  ASSERT_TRUE(back && reference);
  auto mine = back->containers.at(0).As<Container>();
  auto theirs = reference->containers.at(0).As<Container>();
  ASSERT_TRUE(mine && theirs);
  ASSERT_EQ(mine->rooms.size(), theirs->rooms.size());
  for (size_t i = 0; i < mine->rooms.size(); ++i) ExpectSameRoom(*mine->rooms[i], *theirs->rooms[i]);
  EXPECT_EQ(mine->rooms[0]->Config(), mine->rooms[2]->Config());
  // Writing mono's graph with our writer must give the same bytes as writing our own, which also
  // catches differences that the room comparison does not look at, such as the save time.
  EXPECT_EQ(serial::NrbfWriter::Write(*reference), ours);
}

}  // namespace
