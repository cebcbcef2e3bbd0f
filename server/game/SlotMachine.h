#pragma once
// The server's 5x3 slot machine: five reel strips, a paytable of line-bet
// multipliers and the 40 pay lines. Icons 0 to 8 pay on lines from the left
// (0 pays most), 9 is wild (substitutes for 0 to 8 and pays itself), 10 is the
// bonus icon (three or more anywhere start the theme's bonus game; only on
// machines with one) and 11 the free-spin icon (three, four or five anywhere
// give 10, 15 or 20 free spins).
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "server/game/PayLines.h"

namespace DevServer {

struct LineWin {
  std::string line;
  int symbol = 0;
  int count = 0;   // cells from the line's start
  int payoff = 0;  // multiplier of the line bet
  int64_t amount = 0;
};

struct SpinOutcome {
  std::array<int, 15> combination{};  // index reel * 3 + row
  std::vector<LineWin> wins;
  int64_t win = 0;
  int bonusIcons = 0;
  int freeSpinIcons = 0;
  int freeSpinsAwarded = 0;
  bool bonusGame = false;
  std::vector<std::pair<std::string, std::string>> bonusStages;  // "bonus_win", "stage_1", "stage_1_win", ...
};

class SlotMachine {
 public:
  static constexpr int Reels = 5, Rows = 3;
  static constexpr int Wild = 9, Bonus = 10, FreeSpin = 11;

  // `payLines` are the lines in play order (the first `lines` of a bet are played).
  explicit SlotMachine(bool withBonusGame, std::vector<PayLine> payLines = PayLines::All());

  SpinOutcome Spin(std::mt19937_64& rng, int betPerLine, int lines) const;
  // A spin that stops on the given field (a scripted answer): paid and
  // scored like a drawn one, with the bonus stages drawn when it starts one.
  SpinOutcome Play(const std::array<int, 15>& combination, std::mt19937_64& rng, int betPerLine, int lines) const;
  const std::vector<PayLine>& Lines() const { return payLines_; }
  // Lines 1 to `lines` are played.
  SpinOutcome Evaluate(const std::array<int, 15>& combination, int betPerLine, int lines) const;

  // The multiplier for `count` (3 to 5) of `symbol` on a line; 0 otherwise.
  static int Payoff(int symbol, int count);
  // 0 for small wins; 1 to 5 for wins of 10, 25, 50, 100 and 200 times the total bet.
  static int WinRate(int64_t win, int64_t totalBet);
  const std::vector<int>& Strip(int reel) const { return strips_[reel]; }

 private:
  void DrawBonusStages(std::mt19937_64& rng, int betPerLine, SpinOutcome& outcome) const;

  std::array<std::vector<int>, Reels> strips_;
  bool withBonusGame_;
  std::vector<PayLine> payLines_;
};

}  // namespace DevServer
