/*
 * Turns a won line from the spin answer into world positions for drawing, by looking up the cell
 * view for each reel and row.
 */
#include "slots/presentation/lines/WinLinePoints.h"

#include "slots/controller/Slot5x3Controller.h"
#include "platform/engine/objects/Transform.h"
#include "slots/presentation/anims/CellAnimations.h"

namespace Tavrin::MiniGames::Slots {

Data::WinLineInfo WinLinePoints::Make(Slot5x3Controller& slot, const Gameplay::Slots::Server::WonLine& line,
                                      bool withAmount) {
  Data::WinLineInfo info;
  // Stops at five reels or at the end of a shorter line. A reel without a cell view leaves its
  // point as WinLineInfo initialised it.
  for (int k = 0; k < 5 && k < static_cast<int>(line.items.size()); ++k)
    if (ReelCellView* cell = Anims::CellAnimations::CellOf(slot, k, line.items[k].item))
      info.points[k] = cell->CachedTransform()->position();
  if (withAmount) {
    info.winAmount = line.winAmount;
    info.startLineHeight = line.items.empty() ? 0 : line.items[0].item;
  }
  return info;
}

}  // namespace Tavrin::MiniGames::Slots
