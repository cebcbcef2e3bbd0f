/*
 * Passes the bonus record and the result callback to the bonus game through a signal, then
 * completes on the game's own completion signal. The chips won go straight to the callback; this
 * task never sees them.
 */
#include "slots/tasks/spin/WaitBonusGameTask.h"

#include "slots/model/SlotSignals.h"

namespace Tavrin::MiniGames::Slots::Tasks {

WaitBonusGameTask::WaitBonusGameTask(std::shared_ptr<Data::BonusGameResult> result, engine::Action<int> resultCallback)
    : m_result(std::move(result)), resultCallback(std::move(resultCallback)) {}

void WaitBonusGameTask::Activate() {
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  if (!bus) {
    // Nothing could answer without a bus.
    Completed();
    return;
  }
  bus->Subscribe<SlotBonusGameCompletedSignal>(CompletedHandler());
  // Comes after the subscription, because a listener that finishes the game inside Fire would
  // otherwise leave the task waiting.
  bus->Fire(SlotActivateBonusGameSignal::Create(m_result, resultCallback));
}

void WaitBonusGameTask::Interrupt() {
  // The subscription must not outlive the task.
  if (!IsCompleted())
    if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Unsubscribe<SlotBonusGameCompletedSignal>(CompletedHandler());
  ATask::Interrupt();
}

void WaitBonusGameTask::Completed() {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value())
    bus->Unsubscribe<SlotBonusGameCompletedSignal>(CompletedHandler());
  ATask::Completed();
}

}  // namespace Tavrin::MiniGames::Slots::Tasks
