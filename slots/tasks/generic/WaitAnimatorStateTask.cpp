/*
 * Keeps one waited name and one callback for all instances: the constructor sets the name,
 * Activate adds the handler, and either outcome clears both.
 */
#include "slots/tasks/generic/WaitAnimatorStateTask.h"

#include "platform/engine/loop/Engine.h"

namespace Tavrin::Common::Controllers::Data {

WaitAnimatorStateTask::Shared& WaitAnimatorStateTask::State() {
  static Shared& shared = [] () -> Shared& {
    static Shared instance;
    // Registered once, on first use, so an engine reset also empties this static state.
    engine::Engine::AddResetHook([] { Clear(); });
    return instance;
  }();
  return shared;
}

WaitAnimatorStateTask::WaitAnimatorStateTask(std::string stateName) { State().stateName = std::move(stateName); }

void WaitAnimatorStateTask::Activate() { State().callback += CompletedHandler(); }

void WaitAnimatorStateTask::Clear() {
  State().stateName.clear();
  State().callback.Clear();
}

void WaitAnimatorStateTask::OnStateChanged() { State().callback.Invoke(); }

void WaitAnimatorStateTask::Completed() {
  // Cleared before the handlers run, so a new wait they set up is not wiped afterwards.
  Clear();
  ATask::Completed();
}

void WaitAnimatorStateTask::Interrupt() {
  Clear();
  ATask::Interrupt();
}

}  // namespace Tavrin::Common::Controllers::Data
