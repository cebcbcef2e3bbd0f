/*
 * Polls the controller from a coroutine until a spin result is there, then completes the task; if
 * the controller has gone, the polling ends without completion.
 */
#include "slots/tasks/spin/WaitSlotResultTask.h"

#include "slots/controller/Slot5x3Controller.h"

namespace Tavrin::MiniGames::Slots::Tasks {

WaitSlotResultTask::WaitSlotResultTask(Slot5x3Controller& slotCtrl) : m_slotCtrl(&slotCtrl) {}

void WaitSlotResultTask::Activate() {
  if (auto self = std::static_pointer_cast<WaitSlotResultTask>(KeepAlive()))
    m_process = StartObserver(Process(self), m_process);
}

engine::Routine WaitSlotResultTask::Process(std::shared_ptr<WaitSlotResultTask> self) {
  for (;;) {
    // The wait comes before the check: an answer arriving at 3 s is noticed at 5 s.
    co_await engine::WaitForSeconds(DELAY);
    Slot5x3Controller* slot = self->m_slotCtrl.get();
    if (!slot) co_return;
    if (slot->HasSpinResult()) break;
  }
  self->m_process = {};
  self->Completed();
}

void WaitSlotResultTask::Interrupt() {
  StopObserver(m_process);
  m_process = {};
  ATask::Interrupt();
}

}  // namespace Tavrin::MiniGames::Slots::Tasks
