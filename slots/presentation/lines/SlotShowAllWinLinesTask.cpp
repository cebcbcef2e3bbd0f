/*
 * Shows a spin's win once and then ends itself. Activate starts the cell animations, sends the
 * lines to be drawn, and ties Completed to the first cell tween, else to a delayed call, else
 * calls it directly. Completed and Interrupt stop whatever still runs, and that can call back into
 * Completed, so m_isCompleted is set before the kills.
 */
#include "slots/presentation/lines/SlotShowAllWinLinesTask.h"

#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "slots/controller/Slot5x3Controller.h"
#include "slots/presentation/lines/WinLinePoints.h"

namespace Tavrin::MiniGames::Slots::Tasks {

void SlotShowAllWinLinesTask::Activate() {
  Slot5x3Controller* slot = m_slotCtrl.get();
  if (!slot || !slot->Result() || slot->Result()->slotWinAmount == 0) {
    Completed();
    return;
  }
  CreateAnimations();
  CreateWinLines();
  // The callback holds the task weakly: it does not keep the task alive and does nothing once it
  // is gone.
  std::weak_ptr<ITask> weak = weak_from_this();
  engine::Action<> complete([weak] {
    if (auto self = std::static_pointer_cast<SlotShowAllWinLinesTask>(weak.lock())) self->Completed();
  });
  // However the watched tween ends, killed from outside too, the task ends.
  if (!m_cells.tweens.empty()) {
    engine::Sequence watch = engine::Tweens::NewSequence();
    watch.Append(m_cells.tweens.front());
    watch.OnComplete(complete).OnKill(complete);
    // The sequence takes the place of the tween it now contains, so KillAllTweens ends both
    // through the sequence.
    m_cells.tweens.front() = watch;
  } else if (!m_cells.spines.empty()) {
    m_waitSpineAnimations = engine::Tweens::DelayedCall(SPINE_ANIM_DURATION, complete, true).OnKill(complete);
  } else {
    Completed();
  }
}

void SlotShowAllWinLinesTask::CreateAnimations() {
  Slot5x3Controller& slot = *m_slotCtrl.get();
  const auto wins = slot.Result()->GetWinItemsField();
  const auto field = slot.Result()->GetField();
  for (int reel = 0; reel < MAX_REELS; ++reel)
    for (int row = 0; row < SLOT_HEIGHT; ++row) {
      ReelCellView* cell = Anims::CellAnimations::CellOf(slot, reel, row);
      // Both fields are indexed row first, while CellOf takes the reel first. One dimmed cell is
      // enough to put a tween in the list, so the skeletal timer is used only when no cell got a
      // tween.
      if (!wins[row][reel]) m_cells.CreateTweenFadeAnimation(cell);
      else m_cells.Animate(slot, field[row][reel], cell);
    }
}

void SlotShowAllWinLinesTask::CreateWinLines() {
  Slot5x3Controller& slot = *m_slotCtrl.get();
  std::vector<Data::WinLineInfo> lines;
  for (const auto& won : slot.Result()->GetWonLines()) lines.push_back(WinLinePoints::Make(slot, won, false));
  // Without a signal bus no lines are drawn, but the animations and their timing go on.
  if (GameCore::ISignalSystem* bus = slot.SignalBus()) bus->Fire(SlotShowWinLinesSignal::Create(std::move(lines)));
}

void SlotShowAllWinLinesTask::KillAllSpines() {
  m_waitSpineAnimations.Kill();
  m_waitSpineAnimations = {};
  m_cells.KillAllSpines({});
}

void SlotShowAllWinLinesTask::KillAllTweens() { m_cells.KillAllTweens(); }

void SlotShowAllWinLinesTask::Completed() {
  // Killing the watched tween or the delayed call runs the complete action again; that nested call
  // returns here, so the base class is told once.
  if (m_isCompleted) return;
  m_isCompleted = true;
  KillAllSpines();
  KillAllTweens();
  ATask::Completed();
}

void SlotShowAllWinLinesTask::Interrupt() {
  const bool done = IsCompleted();
  // Set before the kills, so that their callbacks cannot report an interrupted task as normally
  // completed.
  m_isCompleted = true;
  KillAllTweens();
  KillAllSpines();
  if (!done) ATask::Interrupt();
}

}  // namespace Tavrin::MiniGames::Slots::Tasks
