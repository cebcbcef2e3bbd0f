/*
 * Asks the reels to stop without any stagger, then leaves an observer routine to wait until they
 * are Idle and call Completed. The Stopping state is set before the first reel is asked, and
 * Winning only after the observer has been stopped.
 */
#include "slots/tasks/spin/SlotStopTask.h"

#include "slots/controller/Slot5x3Controller.h"

namespace Tavrin::MiniGames::Slots::Tasks {

using Data::ReelState;
using Data::Slot5x3State;

SlotStopTask::SlotStopTask(Slot5x3Controller& slotCtrl) : m_slotCtrl(&slotCtrl) {}

void SlotStopTask::Activate() {
  Slot5x3Controller* slot = m_slotCtrl.get();
  if (!slot) return;
  slot->SetState(Slot5x3State::Stopping);
  for (ReelController* reel : slot->GetReels()) reel->StopMotion();
  m_observer = StartObserver(slot->WaitReelState(CompletedHandler(), {ReelState::Idle}), m_observer);
}

void SlotStopTask::Completed() {
  StopObserver(m_observer);
  m_observer = {};
  if (Slot5x3Controller* slot = m_slotCtrl.get()) slot->SetState(Slot5x3State::Winning);
  ATask::Completed();
}

void SlotStopTask::Interrupt() {
  StopObserver(m_observer);
  m_observer = {};
  ATask::Interrupt();
}

}  // namespace Tavrin::MiniGames::Slots::Tasks
