/*
 * Stops the reels in order from one coroutine, which counts bonus and free-spin icons as it goes
 * and may put the remaining reels into intrigue. Activate starts the coroutine and keeps its
 * handle; when the loop runs through, it calls Completed, which moves the machine to Winning. If
 * the controller or a reel it needs has gone, the coroutine ends without completing the task.
 */
#include "slots/tasks/spin/SlotStopByStepWithIntrigueTask.h"

#include "slots/controller/Slot5x3Controller.h"
#include "slots/model/IconsInfo.h"

namespace Tavrin::MiniGames::Slots::Tasks {

using Data::IconsInfo;
using Data::ReelState;
using Data::Slot5x3State;

SlotStopByStepWithIntrigueTask::SlotStopByStepWithIntrigueTask(Slot5x3Controller& slotCtrl) : m_slotCtrl(&slotCtrl) {}

void SlotStopByStepWithIntrigueTask::Activate() {
  if (auto self = std::static_pointer_cast<SlotStopByStepWithIntrigueTask>(KeepAlive()))
    m_observer = StartObserver(StopByStep(self), m_observer);
}

// The by-value pointer lives in the coroutine's frame, so the task outlasts each suspension.
engine::Routine SlotStopByStepWithIntrigueTask::StopByStep(std::shared_ptr<SlotStopByStepWithIntrigueTask> self) {
  Slot5x3Controller* slot = self->m_slotCtrl.get();
  if (!slot) co_return;
  std::vector<engine::Ref<ReelController>> reels(slot->GetReels().begin(), slot->GetReels().end());
  int bonus = 0;
  int freeSpin = 0;
  bool intrigue = false;
  const int last = static_cast<int>(reels.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    ReelController* reel = reels[i].get();
    if (!reel) co_return;
    bonus += reel->CalcAmountResultId(IconsInfo::BonusId);
    freeSpin += reel->CalcAmountResultId(IconsInfo::FreeSpinId);
    if (reel->IsIntrigueReel()) {
      co_await engine::WaitForSeconds(INTRIGUE_DELAY);
      // The reel is looked up again because it may have been destroyed during the wait.
      if (!(reel = reels[i].get())) co_return;
    }
    reel->StopMotion();
    // Frame by frame until the reel rests (no capturing awaitable: the
    // compiler mishandles temporaries with captures in co_await).
    while (reels[i] && !HasReelState(*reels[i], ReelState::Idle)) co_await engine::NextFrame{};
    if (!reels[i]) co_return;
    // With one bonus and one free-spin icon after reel index 2 nothing happens; a second bonus
    // icon on index 3 makes bonus 2, and only index 4 enters intrigue. The last reel has none
    // after it to excite.
    if (i < last && i >= FIRST_THREE_REELS - 1 && !intrigue &&
        (freeSpin >= MIN_ICON_FOR_INTRIGUE || bonus >= MIN_ICON_FOR_INTRIGUE)) {
      intrigue = true;
      for (int j = i + 1; j <= last; ++j)
        if (ReelController* later = reels[j].get()) later->StartIntrigue();
    }
  }
  // Cleared first, so that Completed does not stop the coroutine it is being called from.
  self->m_observer = {};
  self->Completed();
}

void SlotStopByStepWithIntrigueTask::Completed() {
  StopObserver(m_observer);
  m_observer = {};
  if (Slot5x3Controller* slot = m_slotCtrl.get()) slot->SetState(Slot5x3State::Winning);
  ATask::Completed();
}

void SlotStopByStepWithIntrigueTask::Interrupt() {
  StopObserver(m_observer);
  m_observer = {};
  ATask::Interrupt();
}

}  // namespace Tavrin::MiniGames::Slots::Tasks
