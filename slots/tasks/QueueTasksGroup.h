#pragma once
// Runs its children one after another. A child that completes lets the next
// one start (within the same call when it completes inside its Activate); a
// child that is interrupted ends the group as interrupted, and the children
// still queued never run. With no child left the group completes; its own
// handlers stay attached until its runner disposes it.
#include <list>
#include <memory>

#include "platform/engine/core/Event.h"
#include "slots/tasks/ITask.h"

namespace Tavrin::Common::Controllers::Data {

class QueueTasksGroup : public ITask {
 public:
  bool IsCompleted() const override { return _isCompleted; }
  bool IsInterrupted() const override { return _isInterrupted; }
  engine::Event<>& TaskCompletedEvent() override { return _taskCompletedEvent; }
  engine::Event<>& TaskInterruptedEvent() override { return _taskInterruptedEvent; }

  // A null task is ignored. Children may be pushed before or while the group runs.
  void PushTask(std::shared_ptr<ITask> task);
  void PushTaskToBegin(std::shared_ptr<ITask> task);

  void Activate() override;
  void Interrupt() override;
  void Dispose() override;

  size_t QueuedCount() const { return m_tasks.size(); }
  const std::shared_ptr<ITask>& Current() const { return m_current; }

 private:
  void Next();
  void OnChildCompleted();
  void OnChildInterrupted();

  bool _isCompleted = false;
  bool _isInterrupted = false;
  engine::Event<> _taskCompletedEvent;
  engine::Event<> _taskInterruptedEvent;
  std::list<std::shared_ptr<ITask>> m_tasks;
  std::shared_ptr<ITask> m_current;
};

}  // namespace Tavrin::Common::Controllers::Data
