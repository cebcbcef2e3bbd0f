#pragma once
// The bonus-game part of a spin answer: whether it starts a bonus game, its
// stages 1, 2, ... in order, and the answer's "bonus_win" value. The slot
// controller reads only isActiveGame; the stages travel to the bonus game.
#include <string>
#include <vector>

#include "slots/model/BonusStageResult.h"

namespace Tavrin::MiniGames::Slots::Data {

struct BonusGameResult {
  bool isActiveGame = false;
  std::vector<BonusStageResult> stages;
  std::string result;
};

}  // namespace Tavrin::MiniGames::Slots::Data
