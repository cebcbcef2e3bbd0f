/*
 * Takes the front child off the list, hooks both its outcomes and activates it; each completion
 * returns through OnChildCompleted to Next until the list is empty. m_current doubles as the busy
 * mark, so it has to be emptied before Next can go on.
 */
#include "slots/tasks/QueueTasksGroup.h"

#include "platform/engine/core/Delegate.h"

namespace Tavrin::Common::Controllers::Data {

void QueueTasksGroup::PushTask(std::shared_ptr<ITask> task) {
  if (task) m_tasks.push_back(std::move(task));
}

void QueueTasksGroup::PushTaskToBegin(std::shared_ptr<ITask> task) {
  if (task) m_tasks.push_front(std::move(task));
}

void QueueTasksGroup::Activate() { Next(); }

void QueueTasksGroup::Next() {
  if (m_current) return;
  if (m_tasks.empty()) {
    auto alive = KeepAlive();
    _isCompleted = true;
    _taskCompletedEvent.Invoke();
    return;
  }
  m_current = std::move(m_tasks.front());
  m_tasks.pop_front();
  // A child that completes inside Activate has m_current emptied under it, so this copy keeps it
  // alive until the call returns.
  std::shared_ptr<ITask> child = m_current;
  child->TaskCompletedEvent() += engine::Bind<&QueueTasksGroup::OnChildCompleted>(this);
  child->TaskInterruptedEvent() += engine::Bind<&QueueTasksGroup::OnChildInterrupted>(this);
  child->Activate();
}

void QueueTasksGroup::OnChildCompleted() {
  auto alive = KeepAlive();
  if (std::shared_ptr<ITask> child = std::move(m_current)) child->Dispose();
  Next();
}

void QueueTasksGroup::OnChildInterrupted() {
  auto alive = KeepAlive();
  if (std::shared_ptr<ITask> child = std::move(m_current)) child->Dispose();
  _isInterrupted = true;
  _taskInterruptedEvent.Invoke();
}

void QueueTasksGroup::Interrupt() {
  if (_isCompleted) return;
  auto alive = KeepAlive();
  m_tasks.clear();
  if (std::shared_ptr<ITask> child = m_current) {
    child->Interrupt();
    // The child's own event reaches OnChildInterrupted, which sets the flag and raises the group's
    // event; falling through would raise it twice.
    return;
  }
  _isInterrupted = true;
  _taskInterruptedEvent.Invoke();
}

void QueueTasksGroup::Dispose() {
  _taskCompletedEvent.Clear();
  _taskInterruptedEvent.Clear();
}

}  // namespace Tavrin::Common::Controllers::Data
