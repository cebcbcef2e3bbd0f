#pragma once
// A step of the slot machine that takes time: activated once, it ends in
// exactly one outcome, completed or interrupted, raised through its events.
// Its user attaches its own outcome handlers before handing it to a lane or
// a group, which runs it and disposes it right after the outcome.
//
// Tasks are shared objects (std::make_shared): lanes, groups and the frame
// routines of a running task hold them, and handlers bound to a task
// (engine::Bind<&T::Method>(task)) are skipped once it is gone.
#include <memory>

#include "platform/engine/core/Event.h"

namespace Tavrin::Common::Controllers::Data {

class ITask : public std::enable_shared_from_this<ITask> {
 public:
  virtual ~ITask() = default;

  virtual bool IsCompleted() const = 0;
  virtual bool IsInterrupted() const = 0;
  virtual engine::Event<>& TaskCompletedEvent() = 0;
  virtual engine::Event<>& TaskInterruptedEvent() = 0;
  virtual void Activate() = 0;
  virtual void Interrupt() = 0;
  // Detaches every handler of both events.
  virtual void Dispose() = 0;

  // Expires with the task.
  std::weak_ptr<const void> LifeToken() const { return weak_from_this(); }

 protected:
  // Holds the task for the length of an outcome, whose handlers may release
  // the last other reference to it.
  std::shared_ptr<ITask> KeepAlive() { return weak_from_this().lock(); }
};

}  // namespace Tavrin::Common::Controllers::Data
