/*
 * Activates all children in one pass and then polls their flags from a routine on the host.
 * Interrupting swaps the completion watcher for an interruption watcher, and m_observer holds
 * whichever is still running.
 */
#include "slots/tasks/ScopeTasksGroup.h"

#include "platform/engine/core/Exceptions.h"
#include "slots/tasks/GlobalMonoObject.h"

namespace Tavrin::Common::Controllers::Data {

using Gameplay::Slots::GlobalMonoObject;

void ScopeTasksGroup::PushTask(std::shared_ptr<ITask> task) {
  if (!task) throw engine::ArgumentNullException("task");
  m_tasks.push_back(std::move(task));
}

void ScopeTasksGroup::Activate() {
  auto alive = std::static_pointer_cast<ScopeTasksGroup>(KeepAlive());
  // Iterates a copy, because handlers run by a child's Activate could push to m_tasks and
  // invalidate the iteration.
  const auto children = m_tasks;
  for (const auto& child : children) child->Activate();
  if (alive) Watch(WatchCompletion(alive));
}

void ScopeTasksGroup::Interrupt() {
  if (_isCompleted) return;
  auto alive = std::static_pointer_cast<ScopeTasksGroup>(KeepAlive());
  if (alive) Watch(WatchInterruption(alive));
}

void ScopeTasksGroup::Watch(engine::Routine watcher) {
  // The old watcher is stopped before the new one takes its first step, so the two cannot both
  // raise an outcome.
  GlobalMonoObject::Stop(m_observer);
  m_observer = {};
  engine::Coroutine started = GlobalMonoObject::Run(std::move(watcher));
  // A watcher that finished within its first step has already let go.
  if (started.IsRunning()) m_observer = started;
}

// With one child completed and one interrupted, AnyRunning(false) is true and AnyRunning(true) is
// false. Without children both are false, so an empty group completes within Activate.
bool ScopeTasksGroup::AnyRunning(bool countInterrupted) const {
  for (const auto& child : m_tasks)
    if (!child->IsCompleted() && !(countInterrupted && child->IsInterrupted())) return true;
  return false;
}

engine::Routine ScopeTasksGroup::WatchCompletion(std::shared_ptr<ScopeTasksGroup> self) {
  while (self->AnyRunning(false)) co_await engine::NextFrame{};
  // Let go before the event, so a handler that gets to Watch cannot stop the routine it is running
  // in.
  self->m_observer = {};
  self->_isCompleted = true;
  self->_taskCompletedEvent.Invoke();
  self->DetachAll();
}

engine::Routine ScopeTasksGroup::WatchInterruption(std::shared_ptr<ScopeTasksGroup> self) {
  const auto children = self->m_tasks;
  for (const auto& child : children) child->Interrupt();
  while (self->AnyRunning(true)) co_await engine::NextFrame{};
  self->_isInterrupted = true;
  self->_taskInterruptedEvent.Invoke();
  self->m_observer = {};
  self->DetachAll();
}

void ScopeTasksGroup::Dispose() { DetachAll(); }

void ScopeTasksGroup::DetachAll() {
  _taskCompletedEvent.Clear();
  _taskInterruptedEvent.Clear();
}

}  // namespace Tavrin::Common::Controllers::Data
