#pragma once
// Runs its children side by side. It listens to no child: a watcher routine
// reads their flags at once and then every frame, and completes the group
// when every child has completed. A child interrupted by another party never
// counts as completed, so the group then waits until it is interrupted
// itself. Interrupting the group interrupts every child and reports once all
// of them have reported (at once when they report within their Interrupt).
#include <memory>
#include <vector>

#include "platform/engine/async/Routine.h"
#include "platform/engine/core/Event.h"
#include "slots/tasks/ITask.h"

namespace Tavrin::Common::Controllers::Data {

class ScopeTasksGroup : public ITask {
 public:
  bool IsCompleted() const override { return _isCompleted; }
  bool IsInterrupted() const override { return _isInterrupted; }
  engine::Event<>& TaskCompletedEvent() override { return _taskCompletedEvent; }
  engine::Event<>& TaskInterruptedEvent() override { return _taskInterruptedEvent; }

  // ArgumentNullException for a null task.
  void PushTask(std::shared_ptr<ITask> task);

  void Activate() override;
  void Interrupt() override;
  // Detaches the handlers; a running watcher goes on.
  void Dispose() override;

  const std::vector<std::shared_ptr<ITask>>& Tasks() const { return m_tasks; }

 private:
  static engine::Routine WatchCompletion(std::shared_ptr<ScopeTasksGroup> self);
  static engine::Routine WatchInterruption(std::shared_ptr<ScopeTasksGroup> self);
  bool AnyRunning(bool countInterrupted) const;
  void Watch(engine::Routine watcher);
  void DetachAll();

  bool _isCompleted = false;
  bool _isInterrupted = false;
  engine::Event<> _taskCompletedEvent;
  engine::Event<> _taskInterruptedEvent;
  std::vector<std::shared_ptr<ITask>> m_tasks;
  engine::Coroutine m_observer;
};

}  // namespace Tavrin::Common::Controllers::Data
