/*
 * Checks how a reward entry, made of a type, a subtype and an amount text, turns into changes of
 * the economy, and how the daily reward record is first stored and later kept. Most tests call
 * Start(), build an entry with Make(), hand it to ApplyRewardFromConfig() and then look at the
 * wallet, the rooms, the recorded signals or the list of opened windows. The amount is read by
 * type: a whole number for chests and time skips, a formula for currencies, a decimal factor for
 * multipliers. Entries that cannot be read must leave everything as it was. Daily record tests
 * rely on the RewardManager constructor, which looks into the store and fills it when needed.
 */
#include "economy/boosters/RewardManager.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "economy/boosters/records/DailyRewardData.h"
#include "economy/boosters/records/WheelConfig.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/ui/window/WindowArgs.h"
#include "platform/engine/time/Clock.h"
#include "tests/economy/boosters/BoostersTest.h"
#include "tests/economy/support/SignalRecorder.h"

namespace {

using bignum::BigInteger;
using Boosters::RewardManager;
using Currency::CurrencyType;
using economy_test::SignalRecorder;
using UI::Windows::DailyReward::DailyRewardData;
using Reward = UI::Windows::Wheel::WheelConfig::Reward;
using Type = UI::Windows::Wheel::WheelConfig::RewardType;

// Takes the type as an enum but the subtype as a plain number, as a configuration would hold them,
// so tests can also build entries outside the known ranges.
Reward Make(Type type, int subtype, std::string amount) {
  Reward reward;
  reward.type = type;
  reward.subtype = subtype;
  reward.amount = std::move(amount);
  return reward;
}

engine::DateTime Local(int year, int month, int day, int hour, int minute, int second) {
  return engine::DateTime(year, month, day, hour, minute, second, 0, engine::DateTimeKind::Local);
}

using RewardManagerTest = boosters_test::BoostersTest;

TEST_F(RewardManagerTest, ABoosterRewardOpensTheChestPopupWithTypeAndCount) {
  Start();
  // Spaces around the number are accepted. The subtype, here 3, becomes the chest type in the
  // first window argument, and the amount becomes the count in the second.
  rewards->ApplyRewardFromConfig(Make(Type::Booster, 3, " 2 "));
  ASSERT_EQ(windows->opened.size(), 1u);
  const auto& [key, args] = windows->opened[0];
  EXPECT_EQ(key, "BoosterPopup");
  ASSERT_EQ(args.size(), 2u);  // no subtype, no close action
  // The result can be empty, so both arguments are asserted before they are dereferenced below.
  ASSERT_TRUE(GameCore::UI::WindowSystem::ArgAt<int>(args, 0));
  ASSERT_TRUE(GameCore::UI::WindowSystem::ArgAt<int>(args, 1));
  EXPECT_EQ(*GameCore::UI::WindowSystem::ArgAt<int>(args, 0), 3);
  EXPECT_EQ(*GameCore::UI::WindowSystem::ArgAt<int>(args, 1), 2);
}

TEST_F(RewardManagerTest, ATimeSkipRewardAdvancesTheRoomsByItsMinutes) {
  Start();
  Open(1);
  SignalRecorder<Signals::TimeSkipSignal> skips(*bus);
  rewards->ApplyRewardFromConfig(Make(Type::TimeSkip, 0, "30"));
  ASSERT_EQ(skips.count(), 1u);
  EXPECT_EQ(skips.fired[0].Minutes, 30);
  // 1800 s of a 60-second cycle: the manual room's cycle is complete.
  engine::Engine::Step();
  // The 1800 seconds would hold 30 cycles, but a manual room stops at the end of its first one, so
  // it holds a single payout and not thirty.
  EXPECT_EQ(rooms->GetRoom(1)->CurrentValue(), rooms->GetRoom(1)->SoftIncome());
  // Minutes below zero skip nothing.
  rewards->ApplyRewardFromConfig(Make(Type::TimeSkip, 0, "-5"));
  // The signal is still sent, with the minutes raised to 0, so listeners never see time running
  // backwards.
  ASSERT_EQ(skips.count(), 2u);
  EXPECT_EQ(skips.fired[1].Minutes, 0);
}

TEST_F(RewardManagerTest, ACoinRewardPaysTheLargerOfTheIncomeAndTheWheelsFloor) {
  Start();
  Open(1);
  // Ten 60-second cycles at 10 each come to roughly 100, well under the floor of 500. The two
  // asserts guard this premise, without which the next step would not test the floor.
  const BigInteger tenMinutes = rooms->IncomeForSeconds(600);
  ASSERT_GT(tenMinutes, BigInteger(0));
  ASSERT_LT(tenMinutes, BigInteger(500));
  // Early in the game the floor pays.
  rewards->ApplyRewardFromConfig(Make(Type::Currency, 0, "600"));
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(500));
  // Computes the amount without paying it: the final balance of 500 plus the richer income has no
  // second 500 in it.
  EXPECT_EQ(rewards->GetRewardByIncome(600), BigInteger(500));
  // With richer rooms the income does.
  for (int room = 2; room <= 9; ++room) Open(room);
  for (int room = 1; room <= 9; ++room) rooms->IncreaseRoomLevel(room, 20);
  // Measured after the rooms have grown and before the reward is applied, because the payment is
  // based on the income of that moment.
  const BigInteger richer = rooms->IncomeForSeconds(600);
  ASSERT_GT(richer, BigInteger(500));
  rewards->ApplyRewardFromConfig(Make(Type::Currency, 0, "600"));
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(500) + richer);
}

TEST_F(RewardManagerTest, TheIncomeFloorIsReadOnEveryCallAndSpansBelowZeroEarnNothing) {
  Start();
  Open(1);
  // A negative span earns 0, and the larger of 0 and the floor of 500 is still 500.
  EXPECT_EQ(rewards->GetRewardByIncome(-600), BigInteger(500));
  // The new text counts at the next call without a restart. The floor is a formula too: 2*10^3
  // gives 2000, more than ten minutes of one room.
  configs->SetLocalConfig("WheelConfig", boosters_test::WheelConfig("2*10^3"));
  EXPECT_EQ(rewards->GetRewardByIncome(600), BigInteger(2000));
  // With an empty floor the income alone decides, so the negative span now gives 0.
  configs->SetLocalConfig("WheelConfig", boosters_test::WheelConfig(""));
  EXPECT_EQ(rewards->GetRewardByIncome(600), rooms->IncomeForSeconds(600));
  EXPECT_EQ(rewards->GetRewardByIncome(-600), BigInteger(0));
  // An empty text counts as no configuration at all: the floor falls away as above, and the log
  // says so.
  configs->SetLocalConfig("WheelConfig", "");
  EXPECT_EQ(rewards->GetRewardByIncome(600), rooms->IncomeForSeconds(600));
  EXPECT_TRUE(log.Contains("[RewardManager] No configuration WheelConfig"));
}

TEST_F(RewardManagerTest, HeartAndCrystalRewardsPayTheirFormulaWhateverTheIncome) {
  Start();
  // Nine open rooms give a real income, which would show up in the balances if it were mixed into
  // these rewards.
  for (int room = 1; room <= 9; ++room) Open(room);
  // The subtype picks the currency: 0 is A, 1 is B and 2 is C. The formula 5*2 pays 10.
  rewards->ApplyRewardFromConfig(Make(Type::Currency, 2, "5*2"));
  rewards->ApplyRewardFromConfig(Make(Type::Currency, 1, "3"));
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::C), BigInteger(10));
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::B), BigInteger(3));
  // The payment also counts towards the total earned, not just the balance.
  EXPECT_EQ(wallet->TotalIncome(CurrencyType::C), BigInteger(10));
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(0));
}

TEST_F(RewardManagerTest, AMultiplierRewardScalesABalanceToFourDecimals) {
  Start();
  struct Case {
    int currency;
    std::string amount;
    int before;
    int after;
  };
  // Both the point and the comma are accepted as decimal sign. 0.33334 counts as 0.3333, which
  // turns 10000 into 3333; 10 times 0.25 is 2.5 and is stored as 2; a balance of 0 stays 0.
  for (const Case& c : {Case{2, "1.5", 100, 150}, Case{0, "1,5", 1000, 1500}, Case{1, "0.33334", 10000, 3333}, Case{1, "0.25", 10, 2},
                        Case{0, "2", 0, 0}}) {
    SCOPED_TRACE(c.amount);
    const auto currency = static_cast<CurrencyType>(c.currency);
    wallet->SetCurrency(c.before, currency);
    rewards->ApplyRewardFromConfig(Make(Type::CurrencyMultiplier, c.currency, c.amount));
    EXPECT_EQ(wallet->GetCurrency(currency), BigInteger(c.after));
  }
}

TEST_F(RewardManagerTest, AFutureMultiplierRaisesTheIncomePerHeartAndRecomputesTheRooms) {
  Start();
  SignalRecorder<Signals::GlobalUpgradePurchasedSignal> global(*bus);
  // The subtype 7 is no known currency, which shows that this type of reward does not look at it.
  rewards->ApplyRewardFromConfig(Make(Type::CurrencyFutureMultiplier, 7, "0,01"));
  // The 0.01 is added to the 0.02 the wallet starts with; it does not scale it.
  EXPECT_FLOAT_EQ(wallet->BCurrencyMultiplier(), 0.03f);
  // The signal tells the rooms to recompute their income and is sent once per reward.
  EXPECT_EQ(global.count(), 1u);
}

TEST_F(RewardManagerTest, UnknownTypesAndAmountsThatDoNotFitPayNothing) {
  Start();
  Open(1);
  wallet->SetCurrency(100, CurrencyType::A);
  // The recorders are created after SetCurrency(), so the change made by the setup is not counted.
  SignalRecorder<Signals::WalletUpdatedSignal> wallets(*bus);
  SignalRecorder<Signals::TimeSkipSignal> skips(*bus);
  SignalRecorder<Signals::GlobalUpgradePurchasedSignal> global(*bus);
  // The entries cover an unknown type, counts that are no whole number, minutes too large for an
  // int, a formula followed by words, currencies outside 0 to 2 and factors that are no number.
  // "NaN" has a case of its own because common floating-point parsers accept it.
  for (const Reward& reward :
       {Make(static_cast<Type>(7), 0, "100"), Make(Type::Booster, 0, "two"), Make(Type::Booster, 0, "1.5"),
        Make(Type::Booster, 0, ""), Make(Type::TimeSkip, 0, "99999999999"), Make(Type::Currency, 0, "10 minutes"),
        Make(Type::Currency, 3, "10"), Make(Type::Currency, -1, "10"), Make(Type::CurrencyMultiplier, 0, "x2"),
        Make(Type::CurrencyMultiplier, 0, "NaN"), Make(Type::CurrencyMultiplier, 4, "2"),
        Make(Type::CurrencyFutureMultiplier, 0, "much")}) {
    SCOPED_TRACE(reward.amount);
    rewards->ApplyRewardFromConfig(reward);
  }
  EXPECT_EQ(wallets.count(), 0u);
  EXPECT_EQ(skips.count(), 0u);
  EXPECT_EQ(global.count(), 0u);
  EXPECT_TRUE(windows->opened.empty());
  EXPECT_EQ(wallet->GetCurrency(CurrencyType::A), BigInteger(100));
  EXPECT_TRUE(log.ContainsFragment("[RewardManager] Wrong amount \"two\""));
  EXPECT_TRUE(log.ContainsFragment("[RewardManager] Wrong currency 3"));
}

TEST_F(RewardManagerTest, IntegerAmountsAreReadAsTheRuntimeReadsThem) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // Spaces and tabs around the number and one sign are allowed; exponents, a second sign and
  // trailing letters are not. The largest int is read, and one more is refused rather than wrapped
  // round to a negative number.
  for (const Case& c : {Case{"600", 600}, Case{" 42\t", 42}, Case{"+7", 7}, Case{"-3", -3}, Case{"2147483647", INT32_MAX},
                        Case{"2147483648", std::nullopt}, Case{"", std::nullopt}, Case{"+", std::nullopt},
                        Case{"+-1", std::nullopt}, Case{"1e3", std::nullopt}, Case{"12a", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RewardManager::ParseInt(c.text), c.value);
  }
}

TEST_F(RewardManagerTest, TheFirstStartStoresTheFirstDailyStateAndLaterStartsKeepIt) {
  // Set before Start(), because the reward manager stamps the first record with the current time
  // while it is being built.
  engine::Clock::SetNow(Local(2024, 5, 6, 7, 8, 9));
  Start();
  std::shared_ptr<DailyRewardData> first;
  ASSERT_TRUE(storage->TryGetData("DailyRewardData", first));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->lastRewardIndex, 0);
  EXPECT_EQ(first->lastTimeCollected, Local(2024, 5, 6, 7, 8, 9));

  // Played on, saved, started again a day later: the record is the saved one.
  first->lastRewardIndex = 4;
  // The pointer leads to the object inside the store, so the 4 set through it is what gets saved.
  // The worker and one more engine step are given time to finish before the reset, otherwise the
  // second start could find no complete save.
  saveSystem->Save();
  engine::Worker::WaitIdle();
  engine::Engine::Step();
  engine::Engine::Reset();
  engine::Clock::SetNow(Local(2024, 5, 7, 7, 8, 9));
  // The reset plays the part of quitting the game, so the scene is registered again before Start()
  // builds every service anew from the saved file.
  engine::SceneManager::RegisterScene("Main", [] {});
  Start();
  std::shared_ptr<DailyRewardData> again;
  ASSERT_TRUE(storage->TryGetData("DailyRewardData", again));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->lastRewardIndex, 4);
  EXPECT_EQ(again->lastTimeCollected, Local(2024, 5, 6, 7, 8, 9));
  // A second manager in the same run keeps the same object.
  RewardManager second;
  std::shared_ptr<DailyRewardData> same;
  ASSERT_TRUE(storage->TryGetData("DailyRewardData", same));
  // Comparing shared pointers compares addresses: the store must still hold the very same object,
  // not a copy with equal contents.
  EXPECT_EQ(same, again);
}

TEST_F(RewardManagerTest, ANullOrForeignValueUnderTheCalendarsKeyIsReplaced) {
  Start();
  // The first value is null, the second a number where a record is expected. In both cases
  // building a manager must put a fresh record under the key; the second pass overwrites the one
  // left by the first.
  for (serial::ObjectRef value : {serial::ObjectRef(nullptr), serial::ObjectRef(3)}) {
    storage->PutData("DailyRewardData", value);
    RewardManager manager;
    std::shared_ptr<DailyRewardData> stored;
    ASSERT_TRUE(storage->TryGetData("DailyRewardData", stored));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lastRewardIndex, 0);
  }
  EXPECT_TRUE(log.ContainsFragment("\"DailyRewardData\" is not of the type read"));
}

TEST_F(RewardManagerTest, WithoutServicesRewardsAreNone) {
  // No store, clock, wallet, rooms or windows: nothing happens and nothing breaks.
  RewardManager alone;
  // Goes through each reward type, and for currencies through both paths: coins, which depend on
  // the rooms' income, and another currency, which depends on the formula alone.
  for (const Reward& reward : {Make(Type::Booster, 0, "1"), Make(Type::TimeSkip, 0, "30"), Make(Type::Currency, 0, "600"),
                               Make(Type::Currency, 2, "5"), Make(Type::CurrencyMultiplier, 0, "2"),
                               Make(Type::CurrencyFutureMultiplier, 0, "0.1")})
    alone.ApplyRewardFromConfig(reward);
  EXPECT_EQ(alone.GetRewardByIncome(600), BigInteger(0));
  const auto fresh = alone.InitFromDefault();
  EXPECT_EQ(fresh->lastRewardIndex, 0);
  // With no time provider registered, the record takes its time from the engine's own clock.
  EXPECT_EQ(fresh->lastTimeCollected, engine::DateTime::Now());
}

}  // namespace
