/*
 * Checks the slot machine's arithmetic without a server: the shapes of the pay lines, what a given
 * field pays, what scatters award, and the share of bets that returns over a long run. Fixed
 * fields go through Evaluate, where the exact payoff is known; Spin draws fields from a seeded
 * generator for the bonus stages and the return rate.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "server/game/PayLines.h"
#include "server/game/SlotMachine.h"

namespace server_test {
namespace {

using DevServer::PayLines;
using DevServer::SlotMachine;

// A field whose top and bottom rows hold bonus icons, which break every line,
// with the middle row (the first pay line) as given.
std::array<int, 15> Field(std::array<int, 5> middle) {
  // A field is stored reel by reel, three rows each, at index reel * 3 + row: reel 2 takes 6, 7
  // and 8, with its middle icon at 7.
  std::array<int, 15> f{};
  for (int reel = 0; reel < 5; ++reel) {
    f[reel * 3 + 0] = SlotMachine::Bonus;
    f[reel * 3 + 1] = middle[reel];
    f[reel * 3 + 2] = SlotMachine::Bonus;
  }
  return f;
}

TEST(SlotMachineTest, FortyDistinctLinesNamedOneToForty) {
  const auto& lines = PayLines::All();
  ASSERT_EQ(lines.size(), 40u);
  // A set keeps equal shapes once, so 40 entries at the end prove that no two lines are alike.
  std::set<std::array<int, 5>> shapes;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].name, std::to_string(i + 1));
    for (int row : lines[i].rows) EXPECT_TRUE(row >= 0 && row <= 2);
    shapes.insert(lines[i].rows);
  }
  EXPECT_EQ(shapes.size(), 40u);
  const auto configs = nlohmann::json::parse(PayLines::LineConfigsJson());
  EXPECT_EQ(configs[3]["name"], "4");
  EXPECT_EQ(configs[3]["items"][2], (nlohmann::json{{"reel", 2}, {"item", 2}}));
}

TEST(SlotMachineTest, LinesPayFromTheLeftWithWildsStandingIn) {
  const SlotMachine machine(false);
  // The payoff is for a bet of 1 per line; a symbol of -1 marks a field that must win nothing.
  struct Case {
    std::array<int, 5> middle;
    int symbol, count, payoff;
  };
  const Case cases[] = {
      {{0, 0, 0, 5, 6}, 0, 3, 40},
      {{9, 0, 0, 0, 3}, 0, 4, 150},        // a leading wild joins the run
      {{8, 9, 8, 8, 8}, 8, 5, 40},         // and so does one inside it
      {{9, 9, 9, 8, 7}, 9, 3, 80},         // three wilds pay more than four eights
      {{9, 9, 9, 9, 9}, 9, 5, 1500},
      {{5, 5, 11, 5, 5}, -1, 0, 0},        // a free-spin icon breaks the line
      {{1, 1, 2, 2, 2}, -1, 0, 0},         // runs start on the first reel
  };
  for (const auto& c : cases) {
    // At a bet of 3 the run 9, 0, 0, 0 counts as four of icon 0 and pays 150 * 3 = 450.
    const auto outcome = machine.Evaluate(Field(c.middle), 3, 40);
    if (c.symbol < 0) {
      EXPECT_TRUE(outcome.wins.empty()) << c.middle[0] << c.middle[1] << c.middle[2];
      continue;
    }
    ASSERT_EQ(outcome.wins.size(), 1u) << c.middle[0] << c.middle[1] << c.middle[2];
    EXPECT_EQ(outcome.wins[0].line, "1");
    EXPECT_EQ(outcome.wins[0].symbol, c.symbol);
    EXPECT_EQ(outcome.wins[0].count, c.count);
    EXPECT_EQ(outcome.wins[0].payoff, c.payoff);
    EXPECT_EQ(outcome.wins[0].amount, c.payoff * 3);
    EXPECT_EQ(outcome.win, c.payoff * 3);
  }
  EXPECT_TRUE(machine.Evaluate(Field({0, 0, 0, 0, 0}), 1, 0).wins.empty()) << "only the lines played pay";
}

TEST(SlotMachineTest, ScattersGiveFreeSpinsAndTheBonusGame) {
  std::array<int, 15> field{};
  // Icons 0 to 8 only, so no wild and no scatter is in the field before the lambda below puts one
  // on the top row of each of the first n reels.
  for (int i = 0; i < 15; ++i) field[i] = i % 9;
  auto with = [&](int icon, int n) {
    auto f = field;
    for (int i = 0; i < n; ++i) f[i * 3] = icon;
    return f;
  };
  const SlotMachine plain(false), bonus(true);
  EXPECT_EQ(plain.Evaluate(with(SlotMachine::FreeSpin, 2), 1, 40).freeSpinsAwarded, 0);
  EXPECT_EQ(plain.Evaluate(with(SlotMachine::FreeSpin, 3), 1, 40).freeSpinsAwarded, 10);
  EXPECT_EQ(plain.Evaluate(with(SlotMachine::FreeSpin, 4), 1, 40).freeSpinsAwarded, 15);
  EXPECT_EQ(plain.Evaluate(with(SlotMachine::FreeSpin, 5), 1, 40).freeSpinsAwarded, 20);
  EXPECT_TRUE(bonus.Evaluate(with(SlotMachine::Bonus, 3), 1, 40).bonusGame);
  EXPECT_FALSE(bonus.Evaluate(with(SlotMachine::Bonus, 2), 1, 40).bonusGame);
  EXPECT_FALSE(plain.Evaluate(with(SlotMachine::Bonus, 3), 1, 40).bonusGame) << "a theme without a bonus game";
  for (int reel = 0; reel < 5; ++reel) {
    const auto& strip = plain.Strip(reel);
    EXPECT_EQ(std::count(strip.begin(), strip.end(), SlotMachine::Bonus), 0);
    EXPECT_EQ(std::count(bonus.Strip(reel).begin(), bonus.Strip(reel).end(), SlotMachine::Bonus), 1);
  }
}

TEST(SlotMachineTest, BonusStagesFollowTheProtocolKeys) {
  const SlotMachine machine(true);
  std::mt19937_64 rng(1);
  for (int i = 0; i < 100000; ++i) {
    const auto outcome = machine.Spin(rng, 2, 40);
    if (!outcome.bonusGame) continue;
    ASSERT_EQ(outcome.bonusStages.front().first, "bonus_win");
    // The map makes lookup by key easy but sorts the stages, so the order, with "bonus_win" first,
    // is checked before it is built.
    std::map<std::string, std::string> stages(outcome.bonusStages.begin(), outcome.bonusStages.end());
    for (int n = 1; n <= 8; ++n) {
      const std::string key = "stage_" + std::to_string(n);
      ASSERT_TRUE(stages.count(key) && stages.count(key + "_win"));
      // Six commas separate seven values in each stage.
      EXPECT_EQ(std::count(stages[key].begin(), stages[key].end(), ','), 6);
    }
    EXPECT_FALSE(stages.count("stage_9_win"));
    return;
  }
  FAIL() << "no bonus game in 100000 spins";
}

TEST(SlotMachineTest, WinRatesClassTheWinAgainstTheTotalBet) {
  // The steps lie at 10, 25, 50, 100 and 200 times the total bet of 40: 399 is still class 0 and
  // 400 is class 1.
  const std::pair<int64_t, int> cases[] = {{0, 0}, {399, 0}, {400, 1}, {999, 1}, {1000, 2}, {2000, 3}, {4000, 4}, {8000, 5}, {80000, 5}};
  for (const auto& [win, rate] : cases) EXPECT_EQ(SlotMachine::WinRate(win, 40), rate) << win;
}

// The parameter tells whether the machine has the bonus game, so both kinds must meet the same
// limits.
class MachineReturn : public ::testing::TestWithParam<bool> {};

TEST_P(MachineReturn, MostButNotAllOfTheBetsComeBack) {
  const SlotMachine machine(GetParam());
  std::mt19937_64 rng(2024);
  int64_t bet = 0, won = 0;
  int freeSpins = 0, hits = 0, spins = 0, triggers = 0;
  // Only paid spins count towards the 200000 and add 40 to the bets. Free spins are played first
  // and add to the winnings alone, so their cost shows in the rate of return.
  while (spins < 200000) {
    const bool free = freeSpins > 0;
    if (free) --freeSpins;
    else ++spins, bet += 40;
    const auto outcome = machine.Spin(rng, 1, 40);
    won += outcome.win;
    hits += outcome.win > 0;
    if (outcome.freeSpinsAwarded) ++triggers, freeSpins += outcome.freeSpinsAwarded;
  }
  const double rtp = static_cast<double>(won) / static_cast<double>(bet);
  EXPECT_GT(rtp, 0.85);
  EXPECT_LT(rtp, 1.0);
  EXPECT_GT(hits, spins / 3);
  // For 200000 paid spins the limits are more than 666 and fewer than 4000 awards of free spins.
  EXPECT_GT(triggers, spins / 300);
  EXPECT_LT(triggers, spins / 50);
}

INSTANTIATE_TEST_SUITE_P(SlotMachineTest, MachineReturn, ::testing::Values(false, true));

}  // namespace
}  // namespace server_test
