#pragma once
// Completes when an animator enters the named state, as reported by a
// WaitAnimatorStateBehaviour on that state. The name and the waiting callback
// are shared by every instance, so one such task waits at a time; a newer
// one replaces the state name of the older.
#include <string>

#include "platform/engine/core/Event.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::Common::Controllers::Data {

class WaitAnimatorStateTask : public ATask {
 public:
  explicit WaitAnimatorStateTask(std::string stateName);

  void Activate() override;
  void Interrupt() override;

  static const std::string& StateName() { return State().stateName; }
  static void Clear();
  // Runs the waiting callback, when one is set.
  static void OnStateChanged();

 protected:
  void Completed() override;

 private:
  struct Shared {
    std::string stateName;
    engine::Event<> callback;
  };
  static Shared& State();
};

}  // namespace Tavrin::Common::Controllers::Data
