/*
 * Feeds the icon animation task with the free-spin icon and a condition read from the slot when
 * the task starts.
 */
#include "slots/presentation/tasks/SlotShowFreeSpinTask.h"

#include "slots/controller/Slot5x3Controller.h"
#include "slots/model/IconsInfo.h"

namespace Tavrin::MiniGames::Slots::Tasks {

SlotShowFreeSpinTask::SlotShowFreeSpinTask(Slot5x3Controller& slotCtrl)
    : SlotShowAnimIconTask(slotCtrl, Data::IconsInfo::FreeSpinId, nullptr) {
  engine::Ref<Slot5x3Controller> slot(&slotCtrl);
  m_predicat = [slot] { return slot && slot->IsFreeSpin(); };
}

void SlotShowFreeSpinTask::Activate() {
  // Sent before the base call, which may complete the task at once.
  if (Slot5x3Controller* slot = m_slotCtrl.get(); slot && slot->IsActivateFreeSpin()) slot->SendFreeSpinEvent(true);
  SlotShowAnimIconTask::Activate();
}

}  // namespace Tavrin::MiniGames::Slots::Tasks
