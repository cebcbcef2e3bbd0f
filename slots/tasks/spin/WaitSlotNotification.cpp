/*
 * Fires the stored notice on the signal bus and stays subscribed to the completion signal until
 * the task completes or is interrupted. The notice is held by shared pointer and read only when it
 * is fired.
 */
#include "slots/tasks/spin/WaitSlotNotification.h"

namespace Tavrin::MiniGames::Slots::Tasks {

// A null pointer is replaced by a default notice, so Activate and Notice can dereference the
// member without a check.
WaitSlotNotification::WaitSlotNotification(std::shared_ptr<SlotCreateNotificationSignal> signal)
    : m_slotSignal(signal ? std::move(signal) : std::make_shared<SlotCreateNotificationSignal>()) {}

WaitSlotNotification::WaitSlotNotification(SlotCreateNotificationSignal signal)
    : m_slotSignal(std::make_shared<SlotCreateNotificationSignal>(std::move(signal))) {}

void WaitSlotNotification::Activate() {
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  if (!bus) {
    // Nothing could answer without a bus.
    Completed();
    return;
  }
  bus->Subscribe<SlotNotificationCompletedSignal>(CompletedHandler());
  bus->Fire(*m_slotSignal);
}

void WaitSlotNotification::Interrupt() {
  // The subscription must not outlive the task.
  if (!IsCompleted())
    if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Unsubscribe<SlotNotificationCompletedSignal>(CompletedHandler());
  ATask::Interrupt();
}

void WaitSlotNotification::Completed() {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value())
    bus->Unsubscribe<SlotNotificationCompletedSignal>(CompletedHandler());
  ATask::Completed();
}

}  // namespace Tavrin::MiniGames::Slots::Tasks
