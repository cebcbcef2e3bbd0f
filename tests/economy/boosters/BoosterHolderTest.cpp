/*
 * Checks how BoosterHolder turns a reward type into a tile, coins, crystals or a time skip. The
 * draw tests call the static weighted draw directly. The others use a fixture: a test edits the
 * configuration strings, calls Start, prepares rooms, pictures or balances, and then asks the
 * holder for a reward. Results are read from three places: the signals caught by a SignalRecorder,
 * the wallet and the log. A recorder has to be created before the reward is applied. Random
 * outcomes are pinned by weights that leave one choice, or measured over many draws.
 */
#include "economy/boosters/BoosterHolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "tests/economy/boosters/BoostersTest.h"
#include "tests/economy/support/SignalRecorder.h"

namespace {

using bignum::BigInteger;
using Boosters::BoosterHolder;
using Boosters::BoosterRewards;
using Boosters::IdValuePair;
using Boosters::PowerUpType;
using Boosters::RewardType;
using Currency::CurrencyType;
using economy_test::SignalRecorder;
using Puzzle::TileGlobalId;

using BoosterHolderTest = boosters_test::BoostersTest;

// The weighted walk with a chosen r, and the draws that use no random at all.
TEST(BoosterHolderDrawTest, TheWalkTakesTheFirstEntryWhoseRunningSumReachesR) {
  // The weights are floats, so the last row also checks rounding: 0.1, 0.2 and 0.3 must still
  // reach 0.6 at the third entry and not run off the end.
  struct Case {
    std::vector<IdValuePair> values;
    float r;
    int expected;
  };
  const std::vector<Case> cases = {
      {{{10, 1}, {11, 0}, {12, 3}}, 1.0f, 10},  // r <= 1
      {{{10, 1}, {11, 0}, {12, 3}}, 1.5f, 12},  // 1.5 - 1 - 0 = 0.5 <= 3
      {{{10, 1}, {11, 0}, {12, 3}}, 4.0f, 12},  // the whole sum
      {{{10, 1}, {11, 0}, {12, 3}}, 0.0f, 10},
      {{{10, 0}, {11, 0}}, 0.0f, 10},  // all weights zero: the first id
      {{{10, 0.1f}, {11, 0.2f}, {12, 0.3f}}, 0.6f, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(BoosterHolder::GetRandomValue(c.values, c.r), c.expected);
  }
}

TEST(BoosterHolderDrawTest, AWalkThatEndsWithoutAnIdIsAnAlgorithmError) {
  engine::LogCapture log;
  // The one weight takes 1 from 1.5 and leaves 0.5 with no entry to take it, so the walk returns
  // -1.
  EXPECT_EQ(BoosterHolder::GetRandomValue(std::vector<IdValuePair>{{10, 1}}, 1.5f), -1);
  EXPECT_EQ(BoosterHolder::GetRandomValue(std::vector<IdValuePair>{}), -1);  // nothing to draw, nothing read
  // Each of the two failed walks logs its own error, the empty list included.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Algorithm error"), 2);
}

TEST(BoosterHolderDrawTest, RandomDrawsFollowTheWeightsAndRepeatWithTheSeed) {
  const std::vector<IdValuePair> values = {{10, 1}, {11, 0}, {12, 3}};
  auto draw = [&] {
    std::map<int, int> counts;
    // operator[] starts a missing id at zero, so an id that was never drawn has no key at all; the
    // count checks below rely on that.
    for (int i = 0; i < 4000; ++i) ++counts[BoosterHolder::GetRandomValue(values)];
    return counts;
  };
  engine::Random::InitState(7);
  const std::map<int, int> counts = draw();
  // Id 11 is reached with r above 1, and what then remains is still above its weight of 0, so the
  // walk goes on to 12.
  EXPECT_EQ(counts.count(11), 0u);  // a zero weight is never drawn
  EXPECT_EQ(counts.count(-1), 0u);
  // The weights sum to 4, which gives 1/4 and 3/4. Over 4000 draws the standard deviation is about
  // 0.007, so 0.03 leaves room for more than four of them.
  EXPECT_NEAR(counts.at(10) / 4000.0, 0.25, 0.03);
  EXPECT_NEAR(counts.at(12) / 4000.0, 0.75, 0.03);
  engine::Random::InitState(7);
  // The same seed has to give the same counts, so the draws must depend on nothing but the
  // engine's generator.
  EXPECT_EQ(draw(), counts);
  // All weights zero: every draw is r = 0 and gives the first id.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(BoosterHolder::GetRandomValue(std::vector<IdValuePair>{{3, 0}, {4, 0}}), 3);
}

TEST_F(BoosterHolderTest, FirstLocationGirlsNeedTheirRoomOpenedOnceTheOthersAreAlwaysEligible) {
  Start();
  // A girl's id is her room's number minus one, here and in the tests below.
  EXPECT_FALSE(boosters->CanReceivePuzzle(3));  // room 4, never opened
  EXPECT_TRUE(boosters->CanReceivePuzzle(11));  // room 12, closed
  EXPECT_TRUE(rooms->GetRoom(12)->IsClosed());
  EXPECT_FALSE(boosters->CanReceivePuzzle(40));  // no such girl: no room
  Open(4);
  EXPECT_TRUE(boosters->CanReceivePuzzle(3));
  // Closed again by a reset, the room was still opened once.
  rooms->GetRoom(4)->Reset();
  EXPECT_TRUE(rooms->GetRoom(4)->IsClosed());
  EXPECT_TRUE(boosters->CanReceivePuzzle(3));

  const auto config = configs->TryGetConfig<Boosters::BoosterConfig>("BoosterConfig");
  ASSERT_TRUE(config);
  std::vector<int> eligible;
  for (const IdValuePair& entry : boosters->GetEligibleRooms(*config)) eligible.push_back(entry.id);
  // Room 4 is the one first-location room opened here, so girl 3 leads the list, followed by girls
  // 9 to 26. The vectors are compared whole, so the order counts as well.
  std::vector<int> expected = {3};
  for (int girl = 9; girl < 27; ++girl) expected.push_back(girl);
  EXPECT_EQ(eligible, expected);
}

TEST_F(BoosterHolderTest, NoEligibleGirlGivesNoTileAndNoSignal) {
  // The two weighted girls, 0 and 5, belong to rooms 1 and 6, which are never opened here. Both
  // have a weight above zero, so it is eligibility that empties the draw.
  boosterConfig = R"({"roomWeight":[{"id":0,"weight":1},{"id":5,"weight":2}],"tierWeight":[{"id":0,"weight":1},)"
                  R"({"id":1,"weight":1}],"tileWeight":[{"id":0,"weight":1}],"presentTileCoefficient":1,)"
                  R"("premiumTileCoefficient":1})";
  Start();
  SignalRecorder<BoosterHolder::GetPuzzleTileSignal> tiles(*bus);
  EXPECT_FALSE(boosters->GetTileFromBooster());
  boosters->ApplyReward(RewardType::Tile, -1);
  EXPECT_EQ(tiles.count(), 0u);
  // One error comes from the direct call and one from ApplyReward, which takes the same path.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "No available puzzles"), 2);
}

TEST_F(BoosterHolderTest, TheTierFactorWeighsEachGirlByHerCurrentPictureLevel) {
  // Girl 0 (room 1, opened) is at level 1, girl 9 (room 10) at level 0.
  for (const auto& [tiers, girl] : std::vector<std::pair<std::string, int>>{{R"([{"id":0,"weight":0},{"id":0,"weight":1}])", 0},
                                                                            {R"([{"id":0,"weight":1},{"id":0,"weight":0}])", 9},
                                                                            {R"([{"id":0,"weight":1}])", 9}}) {
    // Both entries in the two-entry lists have id 0, so a tier weight is found by its place in the
    // list and not by its id. The third list has no entry for level 1, which leaves girl 0 without
    // weight.
    SCOPED_TRACE(tiers);
    // Every case needs a fresh engine, because Start is called again with another configuration.
    engine::Engine::Reset();
    engine::SceneManager::RegisterScene("Main", [] {});
    boosterConfig = R"({"roomWeight":[{"id":0,"weight":1},{"id":9,"weight":1}],"tierWeight":)" + tiers +
                    R"(,"tileWeight":[{"id":0,"weight":1},{"id":1,"weight":1},{"id":2,"weight":1},{"id":3,"weight":1},)"
                    R"({"id":4,"weight":1},{"id":5,"weight":1}],"presentTileCoefficient":1,"premiumTileCoefficient":1})";
    Start();
    Open(1);
    // Both girls have room weight 1. Without the tier factor, 40 draws in a row for the same girl
    // would have a chance of about one in 2^40.
    for (int i = 0; i < 40; ++i) {
      const auto tile = boosters->GetTileFromBooster();
      ASSERT_TRUE(tile);
      EXPECT_EQ(tile->puzzleId, girl);
      EXPECT_EQ(tile->puzzleLevel, girl == 0 ? 1 : 0);
      EXPECT_GE(tile->tileId, 0);
      // The picture at level 1 has six tiles and the one at level 0 has four, though the
      // configuration lists six tile weights for both.
      EXPECT_LT(tile->tileId, girl == 0 ? 6 : 4);
    }
  }
}

TEST_F(BoosterHolderTest, AnOwnedTileIsDrawnAtItsReducedWeight) {
  // One girl (room 13) whose picture has three tiles of weight 1; tile 1 owned
  // at half weight: 0.5 / 2.5 = 0.2.
  puzzleConfig = R"({"puzzleData":[{"count":3,"level":0}],"roomCount":27,"openedRoomCount":9,"roomPuzzleMap":[)"
                 R"(0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26]})";
  boosterConfig = R"({"roomWeight":[{"id":12,"weight":1}],"tierWeight":[{"id":0,"weight":1}],)"
                  R"("tileWeight":[{"id":0,"weight":1},{"id":1,"weight":1},{"id":2,"weight":1}],)"
                  R"("presentTileCoefficient":0.5,"premiumTileCoefficient":1})";
  Start();
  // Tile 1 stays in the draw once it is owned; its weight is multiplied by presentTileCoefficient,
  // 1 * 0.5.
  puzzles->AddPuzzle(TileGlobalId{12, 0, 1});
  std::map<int, int> counts;
  const int draws = 5000;
  for (int i = 0; i < draws; ++i) {
    const auto tile = boosters->GetTileFromBooster();
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->puzzleId, 12);
    ++counts[tile->tileId];
  }
  // The two missing tiles share the rest: 1 / 2.5 = 0.4 each. The tolerance is more than three
  // standard deviations at 5000 draws.
  EXPECT_NEAR(counts[1] / double(draws), 0.2, 0.025);
  EXPECT_NEAR(counts[0] / double(draws), 0.4, 0.025);
  EXPECT_NEAR(counts[2] / double(draws), 0.4, 0.025);
}

TEST_F(BoosterHolderTest, ADrawOnACompletedChainGivesAnOwnedTilePaidInCrystals) {
  boosterConfig = R"({"roomWeight":[{"id":14,"weight":1}],"tierWeight":[{"id":0,"weight":1},{"id":1,"weight":1}],)"
                  R"("tileWeight":[{"id":0,"weight":1},{"id":1,"weight":1},{"id":2,"weight":1},{"id":3,"weight":1},)"
                  R"({"id":4,"weight":1},{"id":5,"weight":1}],"presentTileCoefficient":0.5,"premiumTileCoefficient":1})";
  Start();
  // With the whole chain collected, any tile drawn is a duplicate, so the result doesn't depend on
  // which tile comes up.
  Complete(14);
  SignalRecorder<BoosterHolder::GetPuzzleTileSignal> tiles(*bus);
  boosters->ApplyReward(RewardType::Tile, -1);
  ASSERT_EQ(tiles.count(), 1u);
  const auto& signal = tiles.fired[0];
  EXPECT_EQ(signal.GlobalId.puzzleId, 14);
  EXPECT_EQ(signal.GlobalId.puzzleLevel, 1);  // the last picture
  EXPECT_EQ(signal.DefaultGemsReward, 5);
  EXPECT_FALSE(signal.IsGuaranteed);
  // The amount named in the signal has also reached the wallet by the time ApplyReward returns.
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(5));
}

TEST_F(BoosterHolderTest, ANewTileIsAnnouncedNotAddedAndPaysNothing) {
  Start();
  SignalRecorder<BoosterHolder::GetPuzzleTileSignal> tiles(*bus);
  SignalRecorder<Puzzle::PuzzleUpdatedSignal> updated(*bus);
  // The reward type passed here decides IsGuaranteed: a premium tile sets it, while the plain Tile
  // reward in the test above leaves it false.
  boosters->GivePlayerTile(TileGlobalId{20, 0, 2}, RewardType::PremiumTile);
  boosters->GivePlayerTile(std::nullopt, RewardType::Tile);  // no tile: nothing at all
  ASSERT_EQ(tiles.count(), 1u);
  EXPECT_EQ(tiles.fired[0].GlobalId, (TileGlobalId{20, 0, 2}));
  EXPECT_EQ(tiles.fired[0].DefaultGemsReward, 0);
  EXPECT_TRUE(tiles.fired[0].IsGuaranteed);
  EXPECT_EQ(tiles.fired[0].Type, RewardType::PowerUp);  // left at its default
  // No picture was updated: the collected set stays empty although the tile was announced.
  EXPECT_EQ(updated.count(), 0u);
  EXPECT_TRUE(puzzles->puzzles[20]->CurrentPuzzle()->collectedPuzzles.empty());
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(0));
}

TEST_F(BoosterHolderTest, APremiumTileWithCoefficientOneIsTheLowestMissingTileOfTheFirstEligibleGirl) {
  Start();
  // Girl 0 (room 1) is not eligible; girl 1 (room 2) is, with tile 0 of her
  // current picture collected.
  Open(2);
  // Girl 1's current picture is at level 1, so tile 0 has to be added there to make tile 1 the
  // lowest one missing.
  puzzles->AddPuzzle(TileGlobalId{1, 1, 0});
  EXPECT_EQ(boosters->GetPremiumTile(), (TileGlobalId{1, 1, 1}));
  // A finished girl is skipped.
  Complete(1);
  // The search goes from girl 1 straight to girl 9, because rooms 3 to 9 were not opened and their
  // girls are not eligible. Her picture is still at level 0.
  EXPECT_EQ(boosters->GetPremiumTile(), (TileGlobalId{9, 0, 0}));
  SignalRecorder<BoosterHolder::GetPuzzleTileSignal> tiles(*bus);
  boosters->ApplyReward(RewardType::PremiumTile, -1);
  ASSERT_EQ(tiles.count(), 1u);
  EXPECT_TRUE(tiles.fired[0].IsGuaranteed);
  EXPECT_EQ(tiles.fired[0].DefaultGemsReward, 0);
}

TEST_F(BoosterHolderTest, APremiumWalkPrefersTheFirstCandidates) {
  // The coefficient is changed in the fixture's text before Start is called.
  Replace(boosterConfig, R"("premiumTileCoefficient":1)", R"("premiumTileCoefficient":0.5)");
  Start();
  // The candidates are the 18 locked girls' 4 tiles; each step takes its
  // candidate with probability 1/2.
  std::map<int, int> taken;
  for (int i = 0; i < 2000; ++i) {
    const auto tile = boosters->GetPremiumTile();
    // With 72 candidates, a pass in which every one is refused has a chance of 1 in 2^72, so a
    // missing tile here means a broken walk.
    ASSERT_TRUE(tile);
    // Girl and tile are packed into one key: girl 9, tile 2 becomes 902. Tile numbers stay below
    // 100, so keys can't collide.
    ++taken[tile->puzzleId * 100 + tile->tileId];
  }
  // The first candidate is taken with 0.5, the second with 0.5 * 0.5 = 0.25 and the third with
  // 0.125, so the order of the candidates matters as much as the coefficient.
  EXPECT_NEAR(taken[900] / 2000.0, 0.5, 0.04);
  EXPECT_NEAR(taken[901] / 2000.0, 0.25, 0.04);
  EXPECT_NEAR(taken[902] / 2000.0, 0.125, 0.03);
}

TEST_F(BoosterHolderTest, PremiumTilesEndWhenEverythingIsCollectedOrTheWalkCannotTake) {
  Replace(boosterConfig, R"("premiumTileCoefficient":1)", R"("premiumTileCoefficient":-1)");
  Start();
  SignalRecorder<BoosterHolder::GetPuzzleTileSignal> tiles(*bus);
  // A coefficient below zero takes no candidate: the walk is not run.
  boosters->ApplyReward(RewardType::PremiumTile, -1);
  EXPECT_TRUE(log.Contains("Couldn't get a guaranteed tile"));
  // The coefficient is still -1 here, yet the message differs: an empty candidate list is reported
  // as completion, before the coefficient counts.
  for (int girl = 0; girl < 27; ++girl) Complete(girl);
  boosters->ApplyReward(RewardType::PremiumTile, -1);
  EXPECT_TRUE(log.Contains("All puzzles are completed"));
  EXPECT_EQ(tiles.count(), 0u);
}

TEST_F(BoosterHolderTest, ASpecificTileIsAMissingTileOfThatGirlsCurrentPicture) {
  Start();
  // Five of the six tiles are owned, which leaves tile 2 as the single outcome of a random draw.
  // Room 3 was never opened, so a specific tile doesn't need an eligible girl.
  for (int tile : {0, 1, 3, 4, 5}) puzzles->AddPuzzle(TileGlobalId{2, 1, tile});
  EXPECT_EQ(boosters->GetSpecificTile(2), (TileGlobalId{2, 1, 2}));
  // Any missing tile of the picture, uniformly.
  std::set<int> seen;
  // The chance that 200 uniform draws miss one of four tiles is about 4 * 0.75^200, which is
  // practically zero.
  for (int i = 0; i < 200; ++i) {
    const auto tile = boosters->GetSpecificTile(14);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->puzzleId, 14);
    EXPECT_EQ(tile->puzzleLevel, 0);
    seen.insert(tile->tileId);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  // Outside the holders, or nothing left: no tile, no signal.
  Complete(3);
  SignalRecorder<BoosterHolder::GetPuzzleTileSignal> tiles(*bus);
  // Ids run from 0 to 26, so -1 and 27 test both edges; girl 3 is valid but has nothing missing.
  for (int girl : {-1, 27, 3}) boosters->ApplyReward(RewardType::SpecificTile, girl);
  EXPECT_EQ(tiles.count(), 0u);
  // Tile 2 is still missing after the earlier draw, because drawing a tile doesn't collect it.
  boosters->ApplyReward(RewardType::SpecificTile, 2);
  ASSERT_EQ(tiles.count(), 1u);
  EXPECT_EQ(tiles.fired[0].GlobalId, (TileGlobalId{2, 1, 2}));
  EXPECT_TRUE(tiles.fired[0].IsGuaranteed);
}

TEST_F(BoosterHolderTest, CoinPowerUpsPayTheIncomeOfTheSecondsOrTheWheelsFloor) {
  Start();
  Open(1);
  Open(2);
  const BigInteger income = rooms->IncomeForSeconds(600);
  // The income must lie strictly between 0 and the floor of 500. Otherwise the two payments below
  // could not show which of the two values was used.
  ASSERT_GT(income, BigInteger(0));
  ASSERT_LT(income, BigInteger(500));
  SignalRecorder<BoosterHolder::GetPowerUpSignal> powerUps(*bus);
  boosters->ApplyReward(RewardType::PowerUp, -1);
  ASSERT_EQ(powerUps.count(), 1u);
  EXPECT_EQ(powerUps.fired[0].PowerUp, PowerUpType::Currency);
  EXPECT_EQ(powerUps.fired[0].Amount, BigInteger(500));
  EXPECT_EQ(powerUps.fired[0].Bonus, 0);
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(500));

  // The lower floor takes effect on the next reward, with no new Start, and the income is now the
  // larger value.
  configs->SetLocalConfig("WheelConfig", boosters_test::WheelConfig("1"));
  boosters->ApplyReward(RewardType::PowerUp, -1);
  ASSERT_EQ(powerUps.count(), 2u);
  EXPECT_EQ(powerUps.fired[1].Amount, income);
  // The second payment is added to the 500 already there.
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(500) + income);
}

TEST_F(BoosterHolderTest, TimerAndCrystalPowerUps) {
  boosterRewards = boosters_test::BoosterRewards();
  // Moves the first chance from type 0, Currency, to type 1, Timer, so that the draw picks the
  // time skip.
  Replace(boosterRewards, R"("chances":[{"rewardType":0)", R"("chances":[{"rewardType":1)");
  Start();
  Open(1);
  SignalRecorder<BoosterHolder::GetPowerUpSignal> powerUps(*bus);
  SignalRecorder<Signals::TimeSkipSignal> skips(*bus);
  boosters->ApplyReward(RewardType::PowerUp, -1);
  ASSERT_EQ(skips.count(), 1u);
  // The skip signal counts minutes and the power-up signal seconds: 1800 / 60 = 30.
  EXPECT_EQ(skips.fired[0].Minutes, 30);
  ASSERT_EQ(powerUps.count(), 1u);
  EXPECT_EQ(powerUps.fired[0].PowerUp, PowerUpType::Timer);
  EXPECT_EQ(powerUps.fired[0].Amount, BigInteger(1800));  // seconds
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(0));

  const auto config = configs->TryGetConfig<BoosterRewards>("BoosterRewards");
  ASSERT_TRUE(config);
  // powerupConfigs is not read from the file but rebuilt from the powerups list by this call, and
  // the lookup on the next line needs it.
  config->OnAfterDeserialize();
  // The crystal row is granted directly, since the chances above lead to the timer.
  boosters->GetPremiumFromConfig(config->powerupConfigs.At(PowerUpType::Crystal));
  ASSERT_EQ(powerUps.count(), 2u);
  EXPECT_EQ(powerUps.fired[1].PowerUp, PowerUpType::Crystal);
  EXPECT_EQ(powerUps.fired[1].Amount, BigInteger(7));
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(7));
}

TEST_F(BoosterHolderTest, PowerUpDrawsThatFindNoRowOrOnlyABonusRowGrantNothing) {
  // In turn: a type whose row exists but grants nothing here, a type without a row, no chances at
  // all, and two zero chances. The last is the one case that pays, as type 0 has a row.
  for (const std::string chances : {R"([{"rewardType":3,"rewardChance":1}])", R"([{"rewardType":2,"rewardChance":1}])",
                                    R"([])", R"([{"rewardType":0,"rewardChance":0},{"rewardType":1,"rewardChance":0}])"}) {
    SCOPED_TRACE(chances);
    engine::Engine::Reset();
    engine::SceneManager::RegisterScene("Main", [] {});
    // Rows exist for types 0 and 3 and for no others.
    boosterRewards = R"({"rewards":[],"powerups":[{"type":0,"formula":"{0}","minValue":1,"maxValue":1},)"
                     R"({"type":3,"formula":"{0}","minValue":1,"maxValue":1}],"chances":)" + chances + R"(,"defaultRewards":5})";
    Start();
    SignalRecorder<BoosterHolder::GetPowerUpSignal> powerUps(*bus);
    boosters->GetPowerUp();
    // All chances zero draw the first type, which has a row.
    EXPECT_EQ(powerUps.count(), chances.find("\"rewardChance\":0") != std::string::npos ? 1u : 0u);
  }
}

TEST_F(BoosterHolderTest, PowerUpValuesCoverBothEndsAndSaturate) {
  Start();
  BoosterRewards::PowerupConfig row;
  row.formula = "{0}";
  row.minValue = 1;
  row.maxValue = 3;
  std::set<BigInteger> values;
  // With three possible values, 200 draws practically can't miss one, so a set without 1 or 3
  // means that an end of the range is excluded.
  for (int i = 0; i < 200; ++i) values.insert(boosters->GetValueFromConfig(row));
  EXPECT_EQ(values, (std::set<BigInteger>{1, 2, 3}));
  // An inclusive range is easily drawn as max + 1, which would overflow at this value; equal ends
  // must return the value itself.
  row.minValue = row.maxValue = INT32_MAX;
  EXPECT_EQ(boosters->GetValueFromConfig(row), BigInteger(INT32_MAX));
  row.minValue = INT32_MIN;
  row.maxValue = INT32_MIN;
  EXPECT_EQ(boosters->GetValueFromConfig(row), BigInteger(INT32_MIN));

  // A time skip of minus ten seconds skips nothing; one beyond the int range
  // stops at its end.
  SignalRecorder<BoosterHolder::GetPowerUpSignal> powerUps(*bus);
  // The formula gives 0 - 10 = -10 seconds, which is raised to 0. The signal is still fired.
  row.formula = "0-{0}";
  row.minValue = row.maxValue = 10;
  boosters->GetTimeSkip(row);
  // 100000^3 is 10^15, far above 2147483647, so the amount has to be limited before it is narrowed
  // to an int.
  row.formula = "{0}^3";
  row.minValue = row.maxValue = 100000;
  boosters->GetTimeSkip(row);
  ASSERT_EQ(powerUps.count(), 2u);
  EXPECT_EQ(powerUps.fired[0].Amount, BigInteger(0));
  EXPECT_EQ(powerUps.fired[1].Amount, BigInteger(INT32_MAX));
}

TEST_F(BoosterHolderTest, MultiplierRewardsPayCoinsScaledFromABalance) {
  Start();
  SignalRecorder<BoosterHolder::GetPowerUpSignal> powerUps(*bus);
  // Hearts: 250 / 100 = 2, times 10.
  wallet->SetCurrency(250, CurrencyType::B);
  boosters->ApplyReward(RewardType::BCurrencyMultiplier, -1);
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(20));
  // The hearts are measured and not spent: the balance is still 250.
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::B), BigInteger(250));
  // Coins: 1020 / 100 = 10, times 10, through "{0}+5".
  wallet->SetCurrency(1020, CurrencyType::A);
  boosters->ApplyReward(RewardType::ACurrencyMultiplier, -1);
  // 10 * 10 = 100 goes through the formula as 105, and 1020 + 105 = 1125. The balance was set
  // anew, so the 20 coins from before are gone.
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(1125));
  // Fewer than 100 hearts pay nothing, and say so.
  wallet->SetCurrency(99, CurrencyType::B);
  boosters->ApplyReward(RewardType::BCurrencyMultiplier, -1);
  // 99 / 100 is 0 in whole numbers, so nothing is added, but the third signal is fired with amount
  // 0.
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(1125));
  ASSERT_EQ(powerUps.count(), 3u);
  for (const auto& signal : powerUps.fired) {
    EXPECT_EQ(signal.PowerUp, PowerUpType::Currency);
    EXPECT_EQ(signal.Bonus, 10);
  }
  EXPECT_EQ(powerUps.fired[0].Amount, BigInteger(20));
  EXPECT_EQ(powerUps.fired[1].Amount, BigInteger(105));
  EXPECT_EQ(powerUps.fired[2].Amount, BigInteger(0));
}

TEST_F(BoosterHolderTest, MultiplierRewardsWithoutTheirRowGrantNothing) {
  boosterRewards = R"({"rewards":[],"powerups":[{"type":0,"formula":"{0}","minValue":1,"maxValue":1}],)"
                   R"("chances":[],"defaultRewards":5})";
  Start();
  // Both balances are large enough to pay if the row were there, so the missing row is what stops
  // the reward. Unlike the case of too few hearts, no signal is fired.
  wallet->SetCurrency(1000, CurrencyType::A);
  wallet->SetCurrency(1000, CurrencyType::B);
  SignalRecorder<BoosterHolder::GetPowerUpSignal> powerUps(*bus);
  boosters->ApplyReward(RewardType::BCurrencyMultiplier, -1);
  boosters->ApplyReward(RewardType::ACurrencyMultiplier, -1);
  EXPECT_EQ(powerUps.count(), 0u);
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(1000));
}

TEST_F(BoosterHolderTest, AChestsRewardsAreItsConfiguredListAndAnUnknownTypeHasNone) {
  Start();
  const auto chest = boosters->GetRewards(1);
  // The order is compared too, and the test below relies on it.
  EXPECT_EQ(chest.rewards, (serial::Array<RewardType>{RewardType::PowerUp, RewardType::Tile, RewardType::PremiumTile,
                                                      RewardType::SpecificTile, RewardType::BCurrencyMultiplier,
                                                      RewardType::ACurrencyMultiplier}));
  EXPECT_EQ(boosters->GetRewards(0).rewards.size(), 2u);
  // Two lists are configured, at 0 and 1, so 2 is the first index past the end and -1 lies before
  // the start. Both return an empty record.
  EXPECT_TRUE(boosters->GetRewards(2).rewards.empty());
  EXPECT_TRUE(boosters->GetRewards(-1).rewards.empty());
  EXPECT_TRUE(log.Contains("[BoosterHolder] No rewards for container type 2"));
}

TEST_F(BoosterHolderTest, EveryRewardOfAChestFiresExactlyOneSignal) {
  Start();
  Open(1);
  wallet->SetCurrency(1000, CurrencyType::B);
  SignalRecorder<BoosterHolder::GetPowerUpSignal> powerUps(*bus);
  SignalRecorder<BoosterHolder::GetPuzzleTileSignal> tiles(*bus);
  SignalRecorder<BoosterHolder::RewardSignal> bases(*bus);
  // The 5 is the girl for SpecificTile. It is passed with every reward, as a caller going through
  // a chest would do.
  for (RewardType reward : boosters->GetRewards(1).rewards) boosters->ApplyReward(reward, 5);
  // The plain power-up and the two multipliers make three; the three tile rewards make the other
  // three.
  EXPECT_EQ(powerUps.count(), 3u);
  EXPECT_EQ(tiles.count(), 3u);
  EXPECT_EQ(bases.count(), 0u);  // the base is never fired
  // SpecificTile is the last tile reward in the chest, so its signal is the third.
  EXPECT_EQ(tiles.fired[2].GlobalId.puzzleId, 5);
}

// Without services or configurations every reward is "none": nothing is
// granted, nothing fired, nothing crashes.
TEST_F(BoosterHolderTest, MissingServicesAndConfigurationsGrantNothing) {
  auto signals = std::make_shared<GameCore::SignalSystem>();
  // The signal system is registered by hand, without Start, so that the recorders would catch
  // anything the holder fired.
  GameCore::ManagersHolder::AddManager(signals);
  SignalRecorder<BoosterHolder::GetPowerUpSignal> powerUps(*signals);
  SignalRecorder<BoosterHolder::GetPuzzleTileSignal> tiles(*signals);
  BoosterHolder alone;
  for (int reward = 0; reward <= 5; ++reward) alone.ApplyReward(static_cast<RewardType>(reward), 3);
  // The loop covers the six reward types, 0 to 5; 9 stands for a number outside them.
  alone.ApplyReward(static_cast<RewardType>(9), 3);
  EXPECT_TRUE(alone.GetRewards(0).rewards.empty());
  // Girl 12 is beyond the first location and would be eligible if her room could be looked up.
  EXPECT_FALSE(alone.CanReceivePuzzle(12));

  // Configurations present, the other services missing.
  auto configs = std::make_shared<Managers::Configs::ConfigManager>("DefaultConfigs/DefaultConfig");
  GameCore::ManagersHolder::AddManager(configs);
  configs->SetLocalConfig("BoosterConfig", boosters_test::BoosterConfig());
  configs->SetLocalConfig("BoosterRewards", boosters_test::BoosterRewards());
  // The rewards now find their rows and weights but no rooms, pictures or wallet to work on, and
  // must still grant nothing.
  for (int reward = 0; reward <= 5; ++reward) alone.ApplyReward(static_cast<RewardType>(reward), 3);
  EXPECT_EQ(powerUps.count(), 0u);
  EXPECT_EQ(tiles.count(), 0u);
}

}  // namespace
