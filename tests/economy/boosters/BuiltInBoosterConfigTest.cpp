// The built-in chest, girl and wheel configurations make a playable game.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "economy/boosters/BoosterConfig.h"
#include "economy/boosters/BoosterRewards.h"
#include "economy/boosters/GirlConfig.h"
#include "economy/boosters/records/WheelConfig.h"
#include "economy/numbers/Extensions.h"
#include "economy/puzzle/PuzzleInitData.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "tests/economy/boosters/BoostersTest.h"
#include "tests/economy/support/SignalRecorder.h"

namespace {

using bignum::BigInteger;
using Boosters::BoosterConfig;
using Boosters::BoosterHolder;
using Boosters::BoosterRewards;
using Boosters::PowerUpType;
using Boosters::RewardType;
using Currency::CurrencyType;
using economy_test::SignalRecorder;
using UI::Windows::Wheel::WheelConfig;

// Starts the economy on the game's own configurations. The tests check mostly rules, such as
// positive weights and list sizes that fit together, so the exact balance values can change
// without breaking them.
class BuiltInBoosterConfigTest : public boosters_test::BoostersTest {
 protected:
  void SetUp() override {
    BoostersTest::SetUp();
    // Has to be set before Start(), which decides by it between loading the built-in
    // configurations and writing the small test ones.
    builtInConfigs = true;
    Start();
  }
};

TEST_F(BuiltInBoosterConfigTest, EveryGirlTierAndTileHasAWeight) {
  const auto config = configs->TryGetConfig<BoosterConfig>("BoosterConfig");
  const auto chain = configs->TryGetConfig<Puzzle::PuzzleInitData>("PuzzleHolder");
  ASSERT_TRUE(config && chain);
  std::set<int> girls;
  for (const auto& entry : config->roomWeight) {
    EXPECT_GT(entry.weight, 0) << entry.id;
    girls.insert(entry.id);
  }
  std::set<int> all;
  for (int girl = 0; girl < chain->roomCount; ++girl) all.insert(girl);
  EXPECT_EQ(girls, all);
  // The set compared above hides duplicates, so the length of the list is checked too: with a
  // roomCount of 27, 27 entries leave no space for a girl listed twice.
  EXPECT_EQ(config->roomWeight.size(), 27u);
  // Ends as the tile count of the largest picture. Tiers must match the pictures one to one, but
  // the tile list may be longer than needed: pictures of 4 and 6 tiles would ask for at least 6
  // tile weights.
  int tiles = 0;
  for (const auto& picture : chain->puzzleData) tiles = std::max(tiles, picture.count);
  ASSERT_EQ(config->tierWeight.size(), chain->puzzleData.size());
  ASSERT_GE(config->tileWeight.size(), static_cast<size_t>(tiles));
  EXPECT_GE(config->tierWeight.size(), 4u);
  EXPECT_GE(config->tileWeight.size(), 12u);
  for (const auto& tier : config->tierWeight) EXPECT_GT(tier.weight, 0);
  for (const auto& tile : config->tileWeight) EXPECT_GT(tile.weight, 0);
  // Strictly between 0 and 1: a tile already owned is drawn less often than a new one, yet can
  // still come up.
  EXPECT_GT(config->presentTileCoefficient, 0);
  EXPECT_LT(config->presentTileCoefficient, 1);
  EXPECT_GT(config->premiumTileCoefficient, 0.05f);  // the walk ends quickly
  EXPECT_LE(config->premiumTileCoefficient, 1);
}

TEST_F(BuiltInBoosterConfigTest, ChestsHoldRewardsAndEveryFormulaEvaluates) {
  auto config = configs->TryGetConfig<BoosterRewards>("BoosterRewards");
  ASSERT_TRUE(config);
  config->OnAfterDeserialize();
  // The chest types the game opens: quiz and card game 0, reset 4 and 5, video bonus 6.
  ASSERT_GE(config->rewards.size(), 7u);
  for (const auto& chest : config->rewards) EXPECT_FALSE(chest.rewards.empty());
  EXPECT_EQ(config->rewards[5].rewards.front(), RewardType::SpecificTile);  // the reset's girl chest
  // Each power-up type needs a row of its own. Its formula is evaluated at both ends of the range,
  // since a reward may be drawn at either; with "{0}*60" and a lower end of 10 that gives 600.
  for (PowerUpType type : {PowerUpType::Currency, PowerUpType::Timer, PowerUpType::Crystal, PowerUpType::BCurrencyBonus,
                           PowerUpType::ACurrencyBonus}) {
    SCOPED_TRACE(std::string(ToString(type)));
    const auto* row = config->powerupConfigs.Find(type);
    ASSERT_TRUE(row);
    EXPECT_LE(row->minValue, row->maxValue);
    EXPECT_GT(row->minValue, 0);
    for (int value : {row->minValue, row->maxValue}) EXPECT_GT(Extensions::ParseExpression(row->formula, value), BigInteger(0));
  }
  // An assert, because the loop below would pass without checking anything if the list were empty.
  ASSERT_FALSE(config->chances.empty());
  for (const auto& chance : config->chances) {
    // A chance of zero would make an entry that can never be drawn, and the types are limited to
    // the three accepted below.
    EXPECT_GT(chance.rewardChance, 0);
    EXPECT_TRUE(chance.rewardType == PowerUpType::Currency || chance.rewardType == PowerUpType::Timer ||
                chance.rewardType == PowerUpType::Crystal);
  }
  EXPECT_GT(config->defaultRewards, 0);
}

// Each applied reward must be answered by exactly one signal, either a power-up or a tile. The
// chests are opened ten times over because the draws are random and the collection fills up along
// the way, which changes what later draws can find.
TEST_F(BuiltInBoosterConfigTest, OpeningEveryChestTypeGrantsEveryReward) {
  Open(1);
  wallet->SetCurrency(5000, CurrencyType::A);
  wallet->SetCurrency(500, CurrencyType::B);
  SignalRecorder<BoosterHolder::GetPowerUpSignal> powerUps(*bus);
  // The chest window's part: a new tile goes into the collection.
  engine::Action<const BoosterHolder::GetPuzzleTileSignal&> addTile = [this](const auto& signal) {
    if (signal.DefaultGemsReward == 0) puzzles->AddPuzzle(signal.GlobalId);
  };
  bus->Subscribe<BoosterHolder::GetPuzzleTileSignal>(addTile);
  SignalRecorder<BoosterHolder::GetPuzzleTileSignal> tiles(*bus);
  // Taken from the configuration rather than written as a number, so a chest type added later is
  // opened here as well.
  const size_t types = configs->TryGetConfig<BoosterRewards>("BoosterRewards")->rewards.size();
  size_t granted = 0;
  for (int round = 0; round < 10; ++round) {
    for (int type = 0; static_cast<size_t>(type) < types; ++type) {
      for (RewardType reward : boosters->GetRewards(type).rewards) {
        const size_t before = powerUps.count() + tiles.count();
        // Chest 5 is the one whose first reward is a tile of a given girl, so it is told which
        // girl, 14; the others get -1 for no particular one.
        boosters->ApplyReward(reward, type == 5 ? 14 : -1);
        EXPECT_EQ(powerUps.count() + tiles.count(), before + 1) << type << " " << static_cast<int>(reward);
        ++granted;
      }
    }
  }
  EXPECT_EQ(powerUps.count() + tiles.count(), granted);
  EXPECT_FALSE(log.ContainsFragment("Algorithm error"));
  // Ten girl chests of girl 14, one tile of hers each.
  size_t collected = 0;
  for (const auto& picture : puzzles->puzzles[14]->puzzles) collected += picture->collectedPuzzles.size();
  // A lower bound, since the loop does not track whether other draws brought her tiles too.
  EXPECT_GE(collected, 10u);
  // The handler captures this fixture, so it is taken off the bus before the fixture goes away.
  bus->Unsubscribe<BoosterHolder::GetPuzzleTileSignal>(addTile);
}

TEST_F(BuiltInBoosterConfigTest, EveryWheelSectorPaysSomething) {
  const auto config = configs->TryGetConfig<WheelConfig>("WheelConfig");
  ASSERT_TRUE(config);
  EXPECT_GE(config->rewards.size(), 6u);
  EXPECT_GT(config->spinsCount, 0);
  EXPECT_GT(config->spinPrice, 0);
  EXPECT_GT(config->resetInHours, 0);
  EXPECT_GT(Extensions::ParseExpression(config->defaultReward), BigInteger(0));
  Open(1);
  SignalRecorder<Signals::WalletUpdatedSignal> wallets(*bus);
  SignalRecorder<Signals::TimeSkipSignal> skips(*bus);
  for (const auto& reward : config->rewards) {
    // A sector may pay into the wallet, skip time or open a window. Adding up the three counters
    // lets one check serve all types: the sum must grow, by one or more, and a sector that shows
    // in none of the three fails.
    const size_t before = wallets.count() + skips.count() + windows->opened.size();
    rewards->ApplyRewardFromConfig(reward);
    EXPECT_GT(wallets.count() + skips.count() + windows->opened.size(), before) << static_cast<int>(reward.type);
  }
  EXPECT_FALSE(log.ContainsFragment("[RewardManager] Wrong"));
}

TEST_F(BuiltInBoosterConfigTest, EveryGirlHasACard) {
  const auto config = configs->TryGetConfig<Boosters::GirlConfig>("GirlConfig");
  ASSERT_TRUE(config);
  ASSERT_EQ(config->girlRecords.size(), 27u);
  std::set<std::string> sprites;
  for (const auto& girl : config->girlRecords) {
    EXPECT_FALSE(girl.name.empty());
    EXPECT_FALSE(girl.height.empty());
    EXPECT_FALSE(girl.complexion.empty());
    EXPECT_FALSE(girl.bodyType.empty());
    EXPECT_FALSE(girl.weight.empty());
    EXPECT_FALSE(girl.description.empty());
    sprites.insert(girl.sprite);
  }
  // 27 different values for 27 records mean that no two girls share a sprite.
  EXPECT_EQ(sprites.size(), 27u);
}

}  // namespace
