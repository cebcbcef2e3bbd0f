/*
 * Gives both outcomes one fixed order: hold the task, set the flag, raise the event, drop the
 * handlers. Routines are started and stopped through the scene's routine host, so a task needs no
 * component of its own.
 */
#include "slots/tasks/ATask.h"

#include "slots/tasks/GlobalMonoObject.h"

namespace Tavrin::Common::Controllers::Data {

void ATask::Dispose() { DetachAll(); }

void ATask::DetachAll() {
  _taskCompletedEvent.Clear();
  _taskInterruptedEvent.Clear();
}

void ATask::Completed() {
  // A handler may release the last other reference, as a lane does when it lets go of its current
  // task; DetachAll would then run on a destroyed object.
  auto alive = KeepAlive();
  _isCompleted = true;
  SendCompleted();
  DetachAll();
}

void ATask::Interrupt() {
  if (_isCompleted) return;
  auto alive = KeepAlive();
  _isInterrupted = true;
  SendInterrupted();
  DetachAll();
}

void ATask::SendCompleted() { _taskCompletedEvent.Invoke(); }

void ATask::SendInterrupted() { _taskInterruptedEvent.Invoke(); }

void ATask::SendEvent(const engine::Action<>& action) {
  if (action) action();
}

engine::Coroutine ATask::StartObserver(engine::Routine routine, const engine::Coroutine& previous) {
  // Stopping first keeps a repeated start from leaving two routines behind one handle.
  StopObserver(previous);
  return Gameplay::Slots::GlobalMonoObject::Run(std::move(routine));
}

void ATask::StopObserver(const engine::Coroutine& handle) { Gameplay::Slots::GlobalMonoObject::Stop(handle); }

}  // namespace Tavrin::Common::Controllers::Data
