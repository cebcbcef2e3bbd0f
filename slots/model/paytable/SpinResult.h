#pragma once
// A locally evaluated spin: what the local paytable would pay. Not built by
// the running game, whose spins the server decides.
#include <array>
#include <memory>
#include <vector>

#include "slots/model/BonusGameResult.h"

namespace Tavrin::MiniGames::Slots::Data {

struct WinCombination {
  int multiplier = 0;
  int winForCombination = 0;
  std::vector<int> winItems;                       // icon ids of the win
  std::array<std::array<bool, 5>, 3> combinationMask{};  // [row][reel]
};

struct SpinResult {
  int bet = 0;
  int balance = 0;
  int win = 0;
  std::array<std::array<int, 5>, 3> field{};    // [row][reel] icon ids
  std::array<std::array<bool, 5>, 3> winMask{};  // [row][reel]
  std::shared_ptr<BonusGameResult> bonusGame;
  std::vector<int> pinnedIcons;
  std::vector<WinCombination> combinations;
};

}  // namespace Tavrin::MiniGames::Slots::Data
