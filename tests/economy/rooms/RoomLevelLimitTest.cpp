// A level read from a save is clamped to Room::MaxLevel before any arithmetic.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "economy/EconomyTypes.h"
#include "economy/rooms/Room.h"
#include "framework/configs/RoomsConfig.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "platform/serial/nrbf/NrbfWriter.h"
#include "tests/economy/support/EconomyTest.h"

namespace {

using Gameplay::Locations::Rooms::Room;

std::shared_ptr<Managers::Configs::RoomConfig> Config() {
  auto config = std::make_shared<Managers::Configs::RoomConfig>();
  config->cycleTime = 60;
  config->startIncome = 10;
  config->startUpgradePrice = "100";
  config->upgradePriceCoef = 1.1f;
  return config;
}

class RoomLevelLimitTest : public economy_test::EconomyTest {};

TEST_F(RoomLevelLimitTest, SavedLevelsOutOfRangeAreClamped) {
  for (int saved : {INT_MAX, Room::MaxLevel + 1, INT_MIN, -5}) {
    SCOPED_TRACE(saved);
    // A save whose room level was edited: write a room, patch its level in the bytes.
    Room original(Config(), 2);
    // Level 7 is the value that the byte search below looks for.
    original.UpgradeRoom(7);
    std::vector<uint8_t> bytes = serial::NrbfWriter::Write(original);
    // The level as a 32-bit integer with its lowest byte first; the search takes the first match
    // in the stream.
    const std::vector<uint8_t> level = {7, 0, 0, 0};
    auto at = std::search(bytes.begin(), bytes.end(), level.begin(), level.end());
    ASSERT_NE(at, bytes.end());
    // Writes the new level in the same byte order. The cast to unsigned comes before the shift, so
    // -5 becomes 0xFFFFFFFB and is stored as FB FF FF FF.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(static_cast<uint32_t>(saved) >> (8 * i));
    auto room = serial::NrbfReader::Read<Room>(bytes);
    ASSERT_TRUE(room);
    room->SetConfig(Config(), 2);
    // Too high a level ends at the maximum and a negative one at 0, a closed room.
    const int expected = saved > 0 ? Room::MaxLevel : 0;
    EXPECT_EQ(room->RoomLevel(), expected);
    // Even at the maximum the next key level must lie above the current one.
    EXPECT_LT(room->CurrentKeyLevel(), room->NextKeyLevel());
    EXPECT_LE(room->CurrentKeyLevel(), room->RoomLevel());
  }
}

TEST_F(RoomLevelLimitTest, UpgradesStopAtTheMaximum) {
  Room room(Config(), 2);
  room.UpgradeRoom(Room::MaxLevel - 1);
  // One level is left here; adding INT_MAX to the level before limiting it would overflow an int.
  room.UpgradeRoom(INT_MAX);
  EXPECT_EQ(room.RoomLevel(), Room::MaxLevel);
  // The static helpers take a raw level, so they must cope with INT_MAX themselves.
  EXPECT_GT(Room::GetNextKeyLevel(INT_MAX), Room::GetCurrentKeyLevel(INT_MAX));
}

}  // namespace
