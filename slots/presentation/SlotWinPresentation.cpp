/*
 * Builds a new task for each request and returns it unstarted, so nothing appears on the reels
 * until the task's own Activate runs. The class keeps no state, and one call does not affect
 * another.
 */
#include "slots/presentation/SlotWinPresentation.h"

#include "slots/controller/Slot5x3Controller.h"
#include "slots/presentation/lines/SlotShowAllWinLinesTask.h"
#include "slots/presentation/lines/SlotShowWinLinesTask.h"
#include "slots/presentation/tasks/SlotShowAnimIconTask.h"
#include "slots/presentation/tasks/SlotShowFreeSpinTask.h"

namespace Tavrin::MiniGames::Slots {

// Shared ownership matters: the win line tasks make their tween callbacks from weak_from_this(),
// which would be empty, and so never reach the task, without a shared_ptr owner.
std::shared_ptr<ISlotWinPresentation::ATask> SlotWinPresentation::ShowAllWinLines(Slot5x3Controller& slot) {
  return std::make_shared<Tasks::SlotShowAllWinLinesTask>(slot);
}

std::shared_ptr<ISlotWinPresentation::ATask> SlotWinPresentation::ShowWinLines(Slot5x3Controller& slot) {
  return std::make_shared<Tasks::SlotShowWinLinesTask>(slot);
}

std::shared_ptr<ISlotWinPresentation::ATask> SlotWinPresentation::ShowAnimIcon(Slot5x3Controller& slot, int iconId,
                                                                             std::function<bool()> predicate) {
  return std::make_shared<Tasks::SlotShowAnimIconTask>(slot, iconId, std::move(predicate));
}

std::shared_ptr<ISlotWinPresentation::ATask> SlotWinPresentation::ShowFreeSpin(Slot5x3Controller& slot) {
  return std::make_shared<Tasks::SlotShowFreeSpinTask>(slot);
}

}  // namespace Tavrin::MiniGames::Slots
