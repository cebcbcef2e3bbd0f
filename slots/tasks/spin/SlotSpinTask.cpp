/*
 * Puts the machine in Starting, gives the reels staggered start delays and leaves the waiting to
 * an observer routine that calls back into Completed. Both ways out, completion and interruption,
 * stop that routine and clear its handle before the base class takes over.
 */
#include "slots/tasks/spin/SlotSpinTask.h"

#include "slots/controller/Slot5x3Controller.h"

namespace Tavrin::MiniGames::Slots::Tasks {

using Data::ReelState;
using Data::Slot5x3State;

SlotSpinTask::SlotSpinTask(Slot5x3Controller& slotCtrl) : m_slotCtrl(&slotCtrl) {}

void SlotSpinTask::Activate() {
  Slot5x3Controller* slot = m_slotCtrl.get();
  if (!slot) return;
  slot->SetState(Slot5x3State::Starting);
  const auto& reels = slot->GetReels();
  // The delay grows with the index: reel 0 gets 0 s, reel 3 gets 0.45 s.
  for (size_t i = 0; i < reels.size(); ++i) reels[i]->StartMotion(static_cast<float>(i) * DELAY_BETWEEN_REEL);
  m_observer = StartObserver(slot->WaitReelState(CompletedHandler(), {ReelState::Accelerate, ReelState::Motion}),
                             m_observer);
}

void SlotSpinTask::Completed() {
  StopObserver(m_observer);
  m_observer = {};
  if (Slot5x3Controller* slot = m_slotCtrl.get()) slot->SetState(Slot5x3State::Spinning);
  ATask::Completed();
}

void SlotSpinTask::Interrupt() {
  StopObserver(m_observer);
  m_observer = {};
  ATask::Interrupt();
}

}  // namespace Tavrin::MiniGames::Slots::Tasks
