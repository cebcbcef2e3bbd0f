/*
 * The waiting routine holds a shared reference to its task, which keeps it alive through the
 * delay. Interrupt stops that routine first, so no completion follows the interruption.
 */
#include "slots/tasks/generic/DelaySignalTask.h"

namespace Tavrin::Common::Controllers::Data {

void DelaySignalTask::Activate() {
  auto self = std::static_pointer_cast<DelaySignalTask>(KeepAlive());
  if (self) m_observer = StartObserver(Wait(self), m_observer);
}

engine::Routine DelaySignalTask::Wait(std::shared_ptr<DelaySignalTask> self) {
  co_await engine::WaitForSeconds(self->m_delay);
  self->m_observer = {};
  self->Completed();
}

void DelaySignalTask::Interrupt() {
  StopObserver(m_observer);
  m_observer = {};
  ATask::Interrupt();
}

}  // namespace Tavrin::Common::Controllers::Data
