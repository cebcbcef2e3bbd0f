/*
 * Checks the daily reward calendar through its window. A stored record holds the index of the next
 * tile and the time of the last collection; compared with the clock, it decides whether the button
 * collects, which tile is selected and which are marked collected. The cases store a record or
 * config and set the clock before opening the window, then run frames so that tiles and button
 * catch up with a change. A collection pays the tile, moves the index on by one and raises a
 * lifetime count. An index equal to the number of tiles stands for a finished cycle.
 */
#include <gtest/gtest.h>

#include <string>

#include "minigames/daily/DailyRewardView.h"
#include "minigames/daily/DailyRewardWindow.h"
#include "tests/minigames/support/MinigamesTest.h"

namespace minigames_test {
namespace {

using UI::Windows::DailyReward::DailyRewardData;
using UI::Windows::DailyReward::DailyRewardView;
using UI::Windows::DailyReward::DailyRewardWindow;
using UI::Windows::Wheel::WheelConfig;

// `count` tiles; tile i pays i + 1 crystals.
std::string CrystalCalendar(int count) {
  std::string rewards;
  // The amounts differ from tile to tile, so the crystal balance tells which tile was paid. The
  // comma goes before every entry but the first, and a count of 0 gives an empty array.
  for (int i = 0; i < count; ++i)
    rewards += std::string(i ? "," : "") + R"({"type":2,"subtype":2,"amount":")" + std::to_string(i + 1) + R"("})";
  return R"({"rewards":[)" + rewards + "]}";
}

class DailyRewardWindowTest : public MinigamesTest {
 protected:
  void SetUp() override {
    MinigamesTest::SetUp();
    configs->SetLocalConfig("DailyRewardConfig", CrystalCalendar(28));
  }
  // Null when the record is missing or stored as null.
  std::shared_ptr<DailyRewardData> Calendar() {
    std::shared_ptr<DailyRewardData> data;
    storage->TryGetData(DataStorageKeys::DailyRewardData, data);
    return data;
  }
  // `index` is the tile to be paid next, not the last one paid: a record with index 2 pays 3
  // crystals. The cases call this before they open the window.
  void StoreCalendar(int index, engine::DateTime collected) {
    auto data = std::make_shared<DailyRewardData>();
    data->lastRewardIndex = index;
    data->lastTimeCollected = collected;
    storage->PutData(DataStorageKeys::DailyRewardData, serial::ObjectRef(data));
  }
  DailyRewardWindow* OpenCalendar() { return Open<DailyRewardWindow>("DailyRewardWindow"); }
  static bool Selected(const DailyRewardView* tile) { return tile->selectedTag->activeSelf(); }
  static bool Collected(const DailyRewardView* tile) { return tile->collectedTag->activeSelf(); }
  static std::string ButtonText(const DailyRewardWindow* window) { return window->collectText->text(); }
};

TEST_F(DailyRewardWindowTest, ANewPlayerWaitsUntilTheNextDay) {
  // The reward manager created the calendar at start-up, today.
  ASSERT_NE(Calendar(), nullptr);
  DailyRewardWindow* window = OpenCalendar();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->RewardViews().size(), 28u);
  for (const auto& tile : window->RewardViews()) {
    EXPECT_FALSE(Selected(tile.get()));
    EXPECT_FALSE(Collected(tile.get()));
  }
  EXPECT_FALSE(window->collectButton->IsInteractable());
  EXPECT_EQ(ButtonText(window), "12:00:00");  // to 00:00:01 of the next day

  // The window stays open across the change of day and picks it up from the clock in the next
  // frame.
  engine::Clock::SetNow(Local(2026, 1, 16, 0, 0, 1));
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(window->collectButton->IsInteractable());
  EXPECT_TRUE(Selected(window->RewardViews()[0].get()));
  EXPECT_EQ(ButtonText(window), "Collect");
}

TEST_F(DailyRewardWindowTest, CollectingPaysTheTileOnceAndWaitsForTomorrow) {
  StoreCalendar(0, Local(2026, 1, 14, 20, 0, 0));
  Recorder<Signals::BonusReceivedSignal> bonuses(*bus);
  DailyRewardWindow* window = OpenCalendar();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->collectButton->IsInteractable());

  ASSERT_TRUE(Tap(window->collectButton.get()));
  // No frame has run since the tap, so the disabled button can't be what stops this call; the
  // method has to refuse it itself. A second payment would give 1 + 2 = 3 crystals.
  window->CollectReward();  // a second tap in the same frame
  EXPECT_EQ(Crystals(), BigInteger(1));
  EXPECT_EQ(bonuses.count(), 1u);
  EXPECT_EQ(Calendar()->lastRewardIndex, 1);
  EXPECT_EQ(Calendar()->lastTimeCollected.Date(), engine::DateTime::Now().Date());
  EXPECT_EQ(StoredInt(DataStorageKeys::DailyRewardCount), 1);
  engine::Engine::RunFrames(1);
  const DailyRewardView* first = window->RewardViews()[0].get();
  EXPECT_TRUE(Collected(first));
  // Tile 1 is next in the record, but it isn't selected before its day comes.
  EXPECT_FALSE(Selected(window->RewardViews()[1].get()));
  EXPECT_EQ(first->backImage->sprite()->name(), "TileDisabled");
  EXPECT_FALSE(window->collectButton->IsInteractable());

  // Reopened the same day: still waiting.
  window->Close();
  engine::Engine::RunFor(0.5);
  window = OpenCalendar();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->collectButton->IsInteractable());
  window->CollectReward();
  EXPECT_EQ(Crystals(), BigInteger(1));
}

TEST_F(DailyRewardWindowTest, ACollectionJustBeforeMidnightOpensTheNextTileAtMidnight) {
  StoreCalendar(2, Local(2026, 1, 14, 9, 0, 0));
  // The wait goes by calendar date, not by 24 hours: collected at 23:59:59, the next tile opens
  // one second later.
  engine::Clock::SetNow(Local(2026, 1, 15, 23, 59, 59));
  DailyRewardWindow* window = OpenCalendar();
  ASSERT_NE(window, nullptr);
  window->CollectReward();
  EXPECT_EQ(Crystals(), BigInteger(3));
  engine::Engine::RunFrames(1);
  EXPECT_FALSE(window->collectButton->IsInteractable());
  engine::Clock::SetNow(Local(2026, 1, 16, 0, 0, 0));
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(window->collectButton->IsInteractable());
  EXPECT_TRUE(Selected(window->RewardViews()[3].get()));
}

TEST_F(DailyRewardWindowTest, MissedDaysGiveOnlyTheNextTile) {
  struct Case {
    engine::DateTime collected;
    engine::DateTime now;
  };
  // Ten days away; exactly a month later on the same day of the month.
  for (const Case& c : {Case{Local(2026, 1, 5, 10), Local(2026, 1, 15, 12)},
                        Case{Local(2026, 1, 15, 10), Local(2026, 2, 15, 9)}}) {
    // In the second case both dates fall on the 15th and the hour is even earlier, so comparing
    // the day of the month alone would wrongly report the same day.
    StoreCalendar(4, c.collected);
    engine::Clock::SetNow(c.now);
    SetCrystals(0);
    DailyRewardWindow* window = OpenCalendar();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->collectButton->IsInteractable());
    window->CollectReward();
    // Missed days don't add up. The first call pays tile 4 with 5 crystals and stores today's
    // date; a second payment would bring the balance to 5 + 6 = 11.
    window->CollectReward();
    EXPECT_EQ(Crystals(), BigInteger(5));
    EXPECT_EQ(Calendar()->lastRewardIndex, 5);
    window->Close();
    engine::Engine::RunFor(0.5);
  }
}

TEST_F(DailyRewardWindowTest, AfterTheLastTileTheCalendarStartsAgainTheNextDay) {
  StoreCalendar(27, Local(2026, 1, 14, 10));
  DailyRewardWindow* window = OpenCalendar();
  ASSERT_NE(window, nullptr);
  window->CollectReward();
  EXPECT_EQ(Crystals(), BigInteger(28));
  engine::Engine::RunFrames(1);
  for (const auto& tile : window->RewardViews()) EXPECT_TRUE(Collected(tile.get()));
  // 28 is one past the last tile, and it stays stored until the next day so that all tiles keep
  // their collected mark.
  EXPECT_EQ(Calendar()->lastRewardIndex, 28);

  engine::Clock::SetNow(Local(2026, 1, 16, 8));
  engine::Engine::RunFrames(2);
  // The open window starts the new cycle by itself: the index returns to 0, the marks go, and the
  // next collection adds 1 to the 28 crystals.
  EXPECT_EQ(Calendar()->lastRewardIndex, 0);
  EXPECT_FALSE(Collected(window->RewardViews()[27].get()));
  EXPECT_TRUE(Selected(window->RewardViews()[0].get()));
  window->CollectReward();
  EXPECT_EQ(Crystals(), BigInteger(29));
}

TEST_F(DailyRewardWindowTest, ACollectionRightAfterTheCycleEndedTakesTheFirstTile) {
  // The cycle ended on an earlier day and the record still holds 28. The collection must start
  // again at tile 0, leaving index 1 and not 29.
  StoreCalendar(28, Local(2026, 1, 14, 10));
  DailyRewardWindow* window = OpenCalendar();
  ASSERT_NE(window, nullptr);
  window->CollectReward();
  EXPECT_EQ(Crystals(), BigInteger(1));
  EXPECT_EQ(Calendar()->lastRewardIndex, 1);
}

TEST_F(DailyRewardWindowTest, TheLifetimeCountGrowsOrIsSeededFromTheCalendar) {
  struct Case {
    bool stored;
    int count;
    int index;
    int expected;
  };
  // With no count stored, or a count of 0, the calendar index seeds it: index 4 gives 4 + 1 = 5. A
  // count of 12 just grows to 13, whatever the index is.
  for (const Case c : {Case{false, 0, 0, 1}, Case{true, 12, 3, 13}, Case{true, 0, 4, 5}}) {
    // A fresh storage for each case, so that no count is left from the one before. It is
    // registered before the window opens and looks it up.
    storage = std::make_shared<Managers::DataStorage>();
    ManagersHolder::AddManager(storage);
    if (c.stored) storage->PutData(DataStorageKeys::DailyRewardCount, serial::ObjectRef(c.count));
    StoreCalendar(c.index, Local(2026, 1, 1));
    DailyRewardWindow* window = OpenCalendar();
    ASSERT_NE(window, nullptr);
    window->CollectReward();
    EXPECT_EQ(StoredInt(DataStorageKeys::DailyRewardCount), c.expected);
    window->Close();
    engine::Engine::RunFor(0.5);
  }
}

TEST_F(DailyRewardWindowTest, AMissingRecordIsCreatedCollectableByTheWindow) {
  // Unlike the record made at start-up, which makes a new player wait a day, one created by the
  // window carries the minimum time and can be collected at once.
  storage->PutData(DataStorageKeys::DailyRewardData, nullptr);
  DailyRewardWindow* window = OpenCalendar();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(Calendar(), nullptr);
  // Compares pointers: the window works on the very object that is in the storage.
  EXPECT_EQ(Calendar(), window->RewardData());
  EXPECT_EQ(Calendar()->lastTimeCollected, engine::DateTime::MinValue());
  EXPECT_TRUE(window->collectButton->IsInteractable());
}

TEST_F(DailyRewardWindowTest, TilesShowTheirRewardsAndEverySeventhIsGold) {
  configs->SetLocalConfig("DailyRewardConfig", "");
  DailyRewardWindow* bare = OpenCalendar();
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->RewardViews().empty());
  EXPECT_FALSE(bare->collectButton->IsInteractable());
  // With no tiles there is nothing to pay, and the call must simply do nothing.
  bare->CollectReward();
  bare->Close();
  engine::Engine::RunFor(0.5);

  configs->SetLocalConfig("DailyRewardConfig", "");
  configs->SetLocalConfig("DailyRewardConfig", R"({"rewards":[
      {"type":0,"subtype":1,"amount":"3"},{"type":1,"subtype":0,"amount":"150"},
      {"type":2,"subtype":0,"amount":"12345"},{"type":3,"subtype":2,"amount":"1.5"},
      {"type":4,"subtype":0,"amount":"0.125"},{"type":4,"subtype":0,"amount":"0.375"},
      {"type":2,"subtype":2,"amount":"5*2"}]})");
  DailyRewardWindow* window = OpenCalendar();
  ASSERT_NE(window, nullptr);
  const auto& tiles = window->RewardViews();
  ASSERT_EQ(tiles.size(), 7u);
  // Time skips show whole minutes, cut down: 150 s gives 2. Percentages round a half to the even
  // number: 12.5 gives 12 and 37.5 gives 38. An amount may be a product, so "5*2" shows 10.
  const char* labels[] = {"3", "2", "12,3 K", "X1.5", "+12%", "+38%", "10"};
  const char* icons[] = {"Chest1", "TimeSkip", "Coins", "Multiplier", "FutureMultiplier", "FutureMultiplier", "Crystals"};
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(tiles[i]->rewardText->text(), labels[i]) << i;
    EXPECT_EQ(tiles[i]->Image->sprite()->name(), icons[i]) << i;
    EXPECT_EQ(tiles[i]->backImage->sprite()->name(), i == 6 ? "TileGold" : "Tile") << i;
  }
}

TEST(DailyRewardViewLabels, ByRewardType) {
  using Type = WheelConfig::RewardType;
  struct Case {
    Type type;
    const char* amount;
    std::optional<std::string> label;
  };
  // A comma works as the decimal sign too, and a multiplier keeps it as written: "1,5" gives
  // "X1,5". 59 s is less than a minute and gives "0"; 1.5% rounds to 2%. An unknown type or an
  // amount that is no number gives no label at all.
  const Case cases[] = {
      {Type::Booster, "2", "2"},          {Type::TimeSkip, "150", "2"},    {Type::TimeSkip, "59", "0"},
      {Type::Currency, "600", "600"},     {Type::CurrencyMultiplier, "1,5", "X1,5"},
      {Type::CurrencyFutureMultiplier, "0,125", "+12%"}, {Type::CurrencyFutureMultiplier, "0.015", "+2%"},
      {static_cast<Type>(7), "1", std::nullopt},          {Type::TimeSkip, "half", std::nullopt},
  };
  for (const Case& c : cases) {
    WheelConfig::Reward reward;
    reward.type = c.type;
    reward.amount = c.amount;
    EXPECT_EQ(DailyRewardView::LabelOf(reward), c.label) << static_cast<int>(c.type) << " " << c.amount;
  }
}

}  // namespace
}  // namespace minigames_test
