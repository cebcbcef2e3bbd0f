/*
 * Scores a 5x3 field of icons into a SpinOutcome. Spin draws one stop per reel strip and Play
 * takes a given field; both then go through Evaluate, which uses no randomness, and draw bonus
 * stages only when the outcome starts a bonus game. Strips, pay lines and the bonus switch are set
 * at construction and the playing methods are const, so the caller's generator is the only state
 * that moves.
 */
#include "server/game/SlotMachine.h"

#include <algorithm>

#include "server/game/PayLines.h"

namespace DevServer {
namespace {

// Tuned for a return of about 94% (free spins included, the client-decided
// bonus game not), a win on half the spins, free spins about every 130 spins
// and a bonus game about as often.
const std::array<std::vector<int>, 5> kBonusStrips = {{
    {7, 3, 6, 7, 8, 3, 0, 11, 2, 9, 8, 6, 8, 4, 0, 3, 9, 1, 7, 6, 1, 6, 5, 4, 8, 5, 7, 2, 8, 10, 5, 4},
    {8, 9, 2, 11, 6, 6, 6, 0, 8, 6, 0, 9, 7, 4, 8, 1, 10, 3, 8, 5, 3, 8, 4, 7, 7, 7, 1, 3, 4, 5, 5, 2},
    {2, 6, 8, 4, 5, 0, 8, 9, 1, 3, 1, 3, 3, 8, 4, 8, 9, 6, 0, 7, 6, 5, 8, 11, 5, 9, 7, 7, 10, 6, 2, 7, 4},
    {3, 8, 4, 5, 2, 3, 2, 6, 8, 6, 0, 4, 6, 8, 0, 6, 7, 4, 5, 5, 7, 1, 7, 1, 9, 3, 8, 10, 7, 8, 11, 9},
    {4, 9, 4, 11, 8, 6, 3, 6, 6, 7, 5, 5, 7, 8, 10, 1, 6, 7, 1, 2, 9, 2, 7, 0, 4, 5, 3, 8, 8, 3, 8, 0},
}};

// The same without bonus icons, and one wild less on the fourth reel, for
// about 92% on the themes without a bonus game.
const std::array<std::vector<int>, 5> kPlainStrips = {{
    {7, 3, 6, 7, 8, 3, 0, 11, 2, 9, 8, 6, 8, 4, 0, 3, 9, 1, 7, 6, 1, 6, 5, 4, 8, 5, 7, 2, 8, 8, 5, 4},
    {8, 9, 2, 11, 6, 6, 6, 0, 8, 6, 0, 9, 7, 4, 8, 1, 8, 3, 8, 5, 3, 8, 4, 7, 7, 7, 1, 3, 4, 5, 5, 2},
    {2, 6, 8, 4, 5, 0, 8, 9, 1, 3, 1, 3, 3, 8, 4, 8, 9, 6, 0, 7, 6, 5, 8, 11, 5, 9, 7, 7, 8, 6, 2, 7, 4},
    {3, 8, 4, 5, 2, 3, 2, 6, 8, 6, 0, 4, 6, 8, 0, 6, 7, 4, 5, 5, 7, 1, 7, 1, 8, 3, 8, 8, 7, 8, 11, 9},
    {4, 9, 4, 11, 8, 6, 3, 6, 6, 7, 5, 5, 7, 8, 8, 1, 6, 7, 1, 2, 9, 2, 7, 0, 4, 5, 3, 8, 8, 3, 8, 0},
}};

// Multipliers of the line bet for 3, 4 and 5 in a row.
constexpr int kPaytable[10][3] = {{40, 150, 750}, {30, 120, 500}, {25, 100, 400}, {20, 75, 250}, {15, 50, 150},
                                  {10, 30, 100},  {10, 25, 80},   {5, 12, 50},    {4, 10, 40},   {80, 300, 1500}};

}  // namespace

SlotMachine::SlotMachine(bool withBonusGame, std::vector<PayLine> payLines)
    : strips_(withBonusGame ? kBonusStrips : kPlainStrips),
      withBonusGame_(withBonusGame),
      payLines_(std::move(payLines)) {}

SpinOutcome SlotMachine::Play(const std::array<int, 15>& combination, std::mt19937_64& rng, int betPerLine,
                              int lines) const {
  SpinOutcome outcome = Evaluate(combination, betPerLine, lines);
  if (outcome.bonusGame) DrawBonusStages(rng, betPerLine, outcome);
  return outcome;
}

int SlotMachine::Payoff(int symbol, int count) {
  // Turns away icons 10 and 11 too, as the table has rows for 0 to 9 only. Column 0 is three in a
  // row, so symbol 2 four times reads row 2, column 1 and gives 100.
  if (symbol < 0 || symbol > Wild || count < 3 || count > 5) return 0;
  return kPaytable[symbol][count - 3];
}

int SlotMachine::WinRate(int64_t win, int64_t totalBet) {
  if (totalBet <= 0 || win <= 0) return 0;
  static constexpr int64_t kSteps[] = {10, 25, 50, 100, 200};
  int rate = 0;
  // Each step reached adds one: a win of 1000 on a total bet of 40 reaches 10 and 25 times (400
  // and 1000) but not 50 times (2000), giving 2.
  for (int64_t step : kSteps)
    if (win >= step * totalBet) ++rate;
  return rate;
}

SpinOutcome SlotMachine::Spin(std::mt19937_64& rng, int betPerLine, int lines) const {
  std::array<int, 15> combination{};
  for (int reel = 0; reel < Reels; ++reel) {
    const auto& strip = strips_[reel];
    const int stop = std::uniform_int_distribution<int>(0, static_cast<int>(strip.size()) - 1)(rng);
    // The strip is a ring, so the window wraps at its end: stop 31 on a strip of 32 shows cells
    // 31, 0 and 1.
    for (int row = 0; row < Rows; ++row) combination[reel * Rows + row] = strip[(stop + row) % strip.size()];
  }
  SpinOutcome outcome = Evaluate(combination, betPerLine, lines);
  if (outcome.bonusGame) DrawBonusStages(rng, betPerLine, outcome);
  return outcome;
}

SpinOutcome SlotMachine::Evaluate(const std::array<int, 15>& combination, int betPerLine, int lines) const {
  SpinOutcome out;
  out.combination = combination;
  const auto& all = payLines_;
  // Keeps the index within the lines there are. A count of 0 or less plays no line, but bonus and
  // free-spin icons still count.
  lines = std::clamp(lines, 0, static_cast<int>(all.size()));
  for (int i = 0; i < lines; ++i) {
    const PayLine& line = all[i];
    std::array<int, Reels> icons{};
    for (int reel = 0; reel < Reels; ++reel) icons[reel] = combination[reel * Rows + line.rows[reel]];

    // Leading wilds can pay on their own or as part of the icon after them; both are tried and the
    // higher is kept. Three wilds and two 0s pay 80 as wilds but 750 as five 0s; four wilds and an
    // 8 pay 300 as wilds against 40.
    int wilds = 0;
    while (wilds < Reels && icons[wilds] == Wild) ++wilds;
    LineWin best;
    best.line = line.name;
    if (wilds >= 3) {
      best.symbol = Wild;
      best.count = wilds;
      best.payoff = Payoff(Wild, wilds);
    }
    // Five wilds leave no icon to read, and a bonus or free-spin icon after the wilds forms no
    // line.
    if (wilds < Reels && icons[wilds] < Wild) {
      const int symbol = icons[wilds];
      int count = wilds;
      while (count < Reels && (icons[count] == symbol || icons[count] == Wild)) ++count;
      if (Payoff(symbol, count) > best.payoff) {
        best.symbol = symbol;
        best.count = count;
        best.payoff = Payoff(symbol, count);
      }
    }
    if (best.payoff > 0) {
      best.amount = static_cast<int64_t>(best.payoff) * betPerLine;
      out.win += best.amount;
      out.wins.push_back(best);
    }
  }
  for (int icon : combination) {
    out.bonusIcons += icon == Bonus;
    out.freeSpinIcons += icon == FreeSpin;
  }
  // Four icons give 10 + 5 * 1 = 15; more than five give no more than five do, 20.
  if (out.freeSpinIcons >= 3) out.freeSpinsAwarded = 10 + 5 * (std::min(out.freeSpinIcons, 5) - 3);
  out.bonusGame = withBonusGame_ && out.bonusIcons >= 3;
  return out;
}

void SlotMachine::DrawBonusStages(std::mt19937_64& rng, int betPerLine, SpinOutcome& outcome) const {
  // The server's own draw of the bonus game, eight stages of seven prizes;
  // the game plays its bonus games by its own rules and reports the win.
  static constexpr int kPrizes[] = {1, 2, 3, 5, 8, 10, 15};
  int64_t total = 0;
  for (int stage = 1; stage <= 8; ++stage) {
    std::vector<int64_t> prizes;
    for (int p : kPrizes) prizes.push_back(static_cast<int64_t>(p) * betPerLine);
    std::shuffle(prizes.begin(), prizes.end(), rng);
    // Picks from the list sent with the stage, so the win is one of the values in it.
    const int64_t win = prizes[std::uniform_int_distribution<int>(0, 6)(rng)];
    total += win;
    std::string args;
    for (size_t i = 0; i < prizes.size(); ++i) args += (i ? "," : "") + std::to_string(prizes[i]);
    const std::string key = "stage_" + std::to_string(stage);
    outcome.bonusStages.emplace_back(key, args);
    outcome.bonusStages.emplace_back(key + "_win", std::to_string(win));
  }
  // The total is known only after the last stage but goes first in the list.
  outcome.bonusStages.insert(outcome.bonusStages.begin(), {"bonus_win", std::to_string(total)});
}

}  // namespace DevServer
