#pragma once
// A local slot configuration: field size, paytable, pay lines, the fixed
// icon ids, the bet steps and the line count. Nothing in the running game
// builds one; the slot model can hold one.
#include <vector>

#include "slots/model/IconsInfo.h"
#include "slots/model/paytable/SlotCombinations.h"
#include "slots/model/paytable/SlotPaytable.h"

namespace Tavrin::MiniGames::Slots::Data {

struct SlotConfiguration {
  static constexpr int SIZE_I = 3;
  static constexpr int SIZE_J = 5;

  SlotPaytable paytable;
  SlotCombinations combinations;
  int JokerId = IconsInfo::WildId;
  int BonusId = IconsInfo::BonusId;
  int FreeSpinId = IconsInfo::FreeSpinId;
  std::vector<int> StepsBet;
  int Lines = 0;
};

}  // namespace Tavrin::MiniGames::Slots::Data
