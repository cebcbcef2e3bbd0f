#pragma once
// The drawing record of one won line: the world centres of its cells (reel
// k's cell for the line's row on reel k), and, for the cycling display, its
// amount and the row of its first cell.
#include "slots/model/WinLineInfo.h"
#include "slots/protocol/AnswerSlotSpin.h"

namespace Tavrin::MiniGames::Slots {

class Slot5x3Controller;

class WinLinePoints {
 public:
  static Data::WinLineInfo Make(Slot5x3Controller& slot, const Gameplay::Slots::Server::WonLine& line,
                                bool withAmount);
};

}  // namespace Tavrin::MiniGames::Slots
