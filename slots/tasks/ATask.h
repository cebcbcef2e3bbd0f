#pragma once
// Base of every single task. Completed() marks the task completed, raises
// TaskCompletedEvent and detaches every handler of both events, without
// looking at the flags (after an interruption it raises nothing: the handlers
// are gone). Interrupt() does nothing once completed; otherwise it marks the
// task interrupted, raises TaskInterruptedEvent and detaches every handler.
// Subclasses that override either first release what they hold and then
// call the base, so a task raises at most one outcome, once.
#include "platform/engine/async/Routine.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/core/Event.h"
#include "slots/tasks/ITask.h"

namespace Tavrin::Common::Controllers::Data {

class ATask : public ITask {
 public:
  bool IsCompleted() const override { return _isCompleted; }
  bool IsInterrupted() const override { return _isInterrupted; }
  engine::Event<>& TaskCompletedEvent() override { return _taskCompletedEvent; }
  engine::Event<>& TaskInterruptedEvent() override { return _taskInterruptedEvent; }

  void Dispose() override;
  void Activate() override = 0;
  void Interrupt() override;

 protected:
  virtual void Completed();

  // Raise an event without touching the flags or the handlers.
  void SendCompleted();
  void SendInterrupted();
  static void SendEvent(const engine::Action<>& action);

  // Stops `previous` and starts `routine` as a frame routine on the host;
  // the caller keeps the handle.
  static engine::Coroutine StartObserver(engine::Routine routine, const engine::Coroutine& previous = {});
  static void StopObserver(const engine::Coroutine& handle);

  // This task's completion as a handler: equal to every other one of it, and
  // skipped once the task is gone.
  engine::Action<> CompletedHandler() { return engine::Action<>::Bind<&ATask::Completed>(this); }

 private:
  void DetachAll();

  bool _isCompleted = false;
  bool _isInterrupted = false;
  engine::Event<> _taskCompletedEvent;
  engine::Event<> _taskInterruptedEvent;
};

}  // namespace Tavrin::Common::Controllers::Data
