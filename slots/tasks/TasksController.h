#pragma once
// Runs tasks on lanes: one global lane and any number of lanes named by a
// string, each running one task at a time in first-in, first-out order. A
// pushed task starts at once when its lane is idle; on either outcome the lane
// disposes it and starts the next. A task put first never preempts the
// running one. A named lane exists from its first push until it is found
// empty with nothing running, or until InterruptAll(key).
#include <list>
#include <optional>
#include <memory>
#include <string>
#include <unordered_map>

#include "slots/tasks/ITask.h"

namespace Tavrin::Common::Controllers {

class TasksController {
 public:
  using ITask = Data::ITask;

  TasksController() = default;
  TasksController(const TasksController&) = delete;
  TasksController& operator=(const TasksController&) = delete;

  // Global lane. A null task is ignored.
  void PushTask(std::shared_ptr<ITask> task);
  void PushTaskToBegin(std::shared_ptr<ITask> task);
  // Interrupts the running task; the queued ones follow.
  void InterruptCurrent();
  // Clears the queue, then interrupts the running task: the lane ends idle.
  void InterruptAll();

  // Named lanes.
  void PushTask(const std::string& key, std::shared_ptr<ITask> task);
  void PushTaskToBegin(const std::string& key, std::shared_ptr<ITask> task);
  void InterruptCurrent(const std::string& key);
  // Clears and removes the lane, then interrupts its running task.
  void InterruptAll(const std::string& key);

  const std::shared_ptr<ITask>& CurrentTask() const { return m_current; }
  std::shared_ptr<ITask> CurrentTask(const std::string& key) const;
  size_t QueuedCount() const { return m_globalTasks.size(); }
  bool HasLane(const std::string& key) const { return m_subTasks.count(key) > 0; }

  // Expires with the controller: a late outcome of one of its tasks is dropped.
  std::weak_ptr<const void> LifeToken() const { return _life; }

 private:
  void NextTask();
  void NextTask(const std::string& key);
  void Attach(const std::shared_ptr<ITask>& task, const std::string* key);
  void OnOutcome(const ITask* task, const std::string* key);

  std::list<std::shared_ptr<ITask>> m_globalTasks;
  std::shared_ptr<ITask> m_current;
  std::unordered_map<std::string, std::list<std::shared_ptr<ITask>>> m_subTasks;
  std::unordered_map<std::string, std::shared_ptr<ITask>> m_subCurrentTask;
  std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
};

}  // namespace Tavrin::Common::Controllers
