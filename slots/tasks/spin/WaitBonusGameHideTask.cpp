/*
 * Sends a hide request over the signal bus and completes when the matching answer comes back. The
 * subscription made on activation is removed by whichever comes first, completion or interruption.
 */
#include "slots/tasks/spin/WaitBonusGameHideTask.h"

#include "slots/model/SlotSignals.h"

namespace Tavrin::MiniGames::Slots::Tasks {

void WaitBonusGameHideTask::Activate() {
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  if (!bus) {
    // Nothing could answer without a bus.
    Completed();
    return;
  }
  // Subscribed before the request is fired, so an answer given during Fire is not missed.
  bus->Subscribe<SlotBonusGameHidedSignal>(CompletedHandler());
  bus->Fire(SlotHideBonusGameSignal::Create(m_delay));
}

void WaitBonusGameHideTask::Interrupt() {
  // The subscription must not outlive the task.
  if (!IsCompleted())
    if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Unsubscribe<SlotBonusGameHidedSignal>(CompletedHandler());
  ATask::Interrupt();
}

void WaitBonusGameHideTask::Completed() {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value())
    bus->Unsubscribe<SlotBonusGameHidedSignal>(CompletedHandler());
  ATask::Completed();
}

}  // namespace Tavrin::MiniGames::Slots::Tasks
