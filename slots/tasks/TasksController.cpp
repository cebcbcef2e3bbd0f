/*
 * Each lane is a list of waiting tasks plus a slot for the running one, and a filled slot marks
 * the lane busy. A push tries to start a task at once; Attach hooks both outcomes to OnOutcome,
 * which frees the slot, disposes the task and starts the next. Named lanes follow the same path
 * with their lists and slots in two maps.
 */
#include "slots/tasks/TasksController.h"

#include <utility>

#include "platform/engine/core/Delegate.h"

namespace Tavrin::Common::Controllers {

void TasksController::PushTask(std::shared_ptr<ITask> task) {
  if (!task) return;
  m_globalTasks.push_back(std::move(task));
  NextTask();
}

void TasksController::PushTaskToBegin(std::shared_ptr<ITask> task) {
  if (!task) return;
  m_globalTasks.push_front(std::move(task));
  NextTask();
}

void TasksController::InterruptCurrent() {
  if (std::shared_ptr<ITask> running = m_current) running->Interrupt();
}

void TasksController::InterruptAll() {
  // Cleared first, since OnOutcome starts whatever is still queued as soon as the running task
  // reports.
  m_globalTasks.clear();
  InterruptCurrent();
}

void TasksController::PushTask(const std::string& key, std::shared_ptr<ITask> task) {
  if (!task) return;
  m_subTasks[key].push_back(std::move(task));
  NextTask(key);
}

void TasksController::PushTaskToBegin(const std::string& key, std::shared_ptr<ITask> task) {
  if (!task) return;
  m_subTasks[key].push_front(std::move(task));
  NextTask(key);
}

std::shared_ptr<TasksController::ITask> TasksController::CurrentTask(const std::string& key) const {
  auto found = m_subCurrentTask.find(key);
  return found == m_subCurrentTask.end() ? nullptr : found->second;
}

void TasksController::InterruptCurrent(const std::string& key) {
  if (std::shared_ptr<ITask> running = CurrentTask(key)) running->Interrupt();
}

void TasksController::InterruptAll(const std::string& key) {
  m_subTasks.erase(key);
  InterruptCurrent(key);
}

void TasksController::NextTask() {
  if (m_current || m_globalTasks.empty()) return;
  m_current = std::move(m_globalTasks.front());
  m_globalTasks.pop_front();
  // The slot is filled and the handlers attached before Activate, because a task may complete
  // inside it. With A and B queued, an A that does so starts B before A's Activate returns; the
  // copy keeps A alive meanwhile.
  std::shared_ptr<ITask> task = m_current;
  Attach(task, nullptr);
  task->Activate();
}

void TasksController::NextTask(const std::string& key) {
  if (CurrentTask(key)) return;
  auto lane = m_subTasks.find(key);
  if (lane == m_subTasks.end()) return;
  // An idle lane with an empty list is removed here, after which HasLane is false.
  if (lane->second.empty()) {
    m_subTasks.erase(lane);
    return;
  }
  std::shared_ptr<ITask> task = std::move(lane->second.front());
  lane->second.pop_front();
  m_subCurrentTask[key] = task;
  Attach(task, &key);
  task->Activate();
}

void TasksController::Attach(const std::shared_ptr<ITask>& task, const std::string* key) {
  // Used only to compare identity, never dereferenced; a shared pointer kept in the task's own
  // handler would form a cycle.
  const ITask* raw = task.get();
  std::optional<std::string> lane = key ? std::optional<std::string>(*key) : std::nullopt;
  engine::Action<> onOutcome = engine::Action<>::Owned(this, [this, raw, lane] {
    OnOutcome(raw, lane ? &*lane : nullptr);
  });
  task->TaskCompletedEvent() += onOutcome;
  task->TaskInterruptedEvent() += onOutcome;
}

void TasksController::OnOutcome(const ITask* task, const std::string* key) {
  if (!key) {
    // An outcome of a task that no longer holds the slot is ignored.
    if (m_current.get() != task) return;
    std::shared_ptr<ITask> finished = std::move(m_current);
    finished->Dispose();
    NextTask();
    return;
  }
  // The key points into the handler that Dispose detaches, so it is copied before that handler can
  // be destroyed.
  const std::string lane = *key;
  auto running = m_subCurrentTask.find(lane);
  if (running == m_subCurrentTask.end() || running->second.get() != task) return;
  std::shared_ptr<ITask> finished = std::move(running->second);
  // The slot goes before NextTask, which would otherwise take the lane for busy.
  m_subCurrentTask.erase(running);
  finished->Dispose();
  NextTask(lane);
}

}  // namespace Tavrin::Common::Controllers
