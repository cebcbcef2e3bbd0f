// The chest and reward records as the configuration files hold them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "economy/boosters/BoosterRewards.h"
#include "economy/boosters/records/DailyRewardData.h"
#include "economy/boosters/records/WheelAttemptData.h"
#include "economy/boosters/records/WheelConfig.h"
#include "platform/serial/json/JsonUtility.h"

namespace {

using Boosters::BoosterRewards;
using Boosters::PowerUpType;
using Boosters::RewardType;
using UI::Windows::Wheel::WheelConfig;

// Type 1 occurs twice among the chances and type 2 twice among the power-ups. The maps must keep
// one entry for each, with the last value in the first one's place.
TEST(BoosterRecordsTest, TheMapsAreRebuiltFromTheListsInListOrder) {
  auto rewards = serial::JsonUtility::FromJson<BoosterRewards>(
      R"({"rewards":[{"rewards":[3,0]},{"rewards":[]}],)"
      R"("powerups":[{"type":2,"formula":"{0}","minValue":1,"maxValue":2},{"type":0,"formula":"{0}*60","minValue":5,"maxValue":9},)"
      R"({"type":2,"formula":"{0}*2","minValue":3,"maxValue":4}],)"
      R"("chances":[{"rewardType":1,"rewardChance":2.5},{"rewardType":0,"rewardChance":1},{"rewardType":1,"rewardChance":4}],)"
      R"("defaultRewards":7})");
  ASSERT_EQ(rewards.rewards.size(), 2u);
  EXPECT_EQ(rewards.rewards[0].rewards, (serial::Array<RewardType>{RewardType::SpecificTile, RewardType::PowerUp}));
  EXPECT_EQ(rewards.defaultRewards, 7);
  EXPECT_TRUE(rewards.powerupConfigs.empty());  // not in the file
  rewards.OnAfterDeserialize();

  std::vector<std::pair<PowerUpType, float>> chances(rewards.rewardChances.begin(), rewards.rewardChances.end());
  // Timer comes first with 4, not 2.5: the later entry replaced the value but did not move behind
  // Currency.
  EXPECT_EQ(chances, (std::vector<std::pair<PowerUpType, float>>{{PowerUpType::Timer, 4.0f}, {PowerUpType::Currency, 1.0f}}));
  ASSERT_EQ(rewards.powerupConfigs.size(), 2u);
  EXPECT_EQ(rewards.powerupConfigs.begin()->first, PowerUpType::Crystal);  // the first one's place, the last one's row
  EXPECT_EQ(rewards.powerupConfigs.At(PowerUpType::Crystal).formula, "{0}*2");
  EXPECT_EQ(rewards.powerupConfigs.At(PowerUpType::Currency).maxValue, 9);

  // Before writing, the lists come from the maps.
  rewards.rewardChances.Set(PowerUpType::Crystal, 0.5f);
  // Rebuilds both lists from the maps, so the chance set on the map alone is written, and the
  // duplicates read at the start are gone: three power-up rows become two.
  rewards.OnBeforeSerialize();
  ASSERT_EQ(rewards.chances.size(), 3u);
  EXPECT_EQ(rewards.chances[2].rewardType, PowerUpType::Crystal);
  EXPECT_EQ(rewards.powerups.size(), 2u);
  // The round trip shows that the text holds the merged lists, in map order.
  const auto back = serial::JsonUtility::FromJson<BoosterRewards>(serial::JsonUtility::ToJson(rewards));
  EXPECT_EQ(back.chances.size(), 3u);
  EXPECT_FLOAT_EQ(back.chances[0].rewardChance, 4.0f);
  EXPECT_EQ(back.powerups[0].formula, "{0}*2");
}

TEST(BoosterRecordsTest, AWheelConfigurationKeepsUnknownRewardTypesAsTheirNumbers) {
  const auto config = serial::JsonUtility::FromJson<WheelConfig>(
      R"({"rewards":[{"type":3,"subtype":2,"amount":"1,5"},{"type":7,"subtype":0,"amount":"1"},{}],)"
      R"("resetInHours":4,"spinPrice":20,"spinsCount":3,"defaultReward":"10^3"})");
  ASSERT_EQ(config.rewards.size(), 3u);
  // This enum is the wheel's own: 3 means CurrencyMultiplier here, while in a chest's reward list
  // 3 is SpecificTile.
  EXPECT_EQ(config.rewards[0].type, WheelConfig::RewardType::CurrencyMultiplier);
  EXPECT_EQ(config.rewards[0].subtype, 2);
  // The amount is kept as text, comma included; reading the record does not turn it into a number.
  EXPECT_EQ(config.rewards[0].amount, "1,5");
  // A number without a name must survive reading unchanged, neither rejected nor replaced by a
  // default.
  EXPECT_EQ(static_cast<int>(config.rewards[1].type), 7);
  // An empty object still makes an entry, with the default type and an empty amount, so the
  // positions of the rewards don't shift.
  EXPECT_EQ(config.rewards[2].type, WheelConfig::RewardType::Booster);  // nothing set
  EXPECT_TRUE(config.rewards[2].amount.empty());
  EXPECT_EQ(config.defaultReward, "10^3");
  EXPECT_EQ(config.spinsCount, 3);
}

TEST(BoosterRecordsTest, NewRecordsOfTheStoreStartAsTheGameExpects) {
  // A new attempt record starts with three attempts and not with zero.
  EXPECT_EQ(UI::Windows::Wheel::WheelAttemptData().attemptsCount, 3);
  const UI::Windows::DailyReward::DailyRewardData daily;
  EXPECT_EQ(daily.lastRewardIndex, 0);
  // A reward never collected is marked by the default DateTime, so code that reads this field has
  // to expect that value.
  EXPECT_EQ(daily.lastTimeCollected, engine::DateTime());
}

}  // namespace
