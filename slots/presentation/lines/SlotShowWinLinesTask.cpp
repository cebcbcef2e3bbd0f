/*
 * Shows the won lines one after another in a loop driven by callbacks. StartNextLine clears the
 * previous line, starts the animations and the drawing of the current one, ties a callback to
 * their end and moves the index on; the callback leads back to StartNextLine. The loop has no end
 * of its own: m_isCompleted, set first by Completed and Interrupt, stops it.
 */
#include "slots/presentation/lines/SlotShowWinLinesTask.h"

#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "slots/controller/Slot5x3Controller.h"
#include "slots/presentation/anims/IconSpineAnimationGroup.h"
#include "slots/presentation/lines/WinLinePoints.h"

namespace Tavrin::MiniGames::Slots::Tasks {

engine::Action<> SlotShowWinLinesTask::Call(void (SlotShowWinLinesTask::*method)()) {
  // Tween and delayed-call ends reach the task only while it lives.
  std::weak_ptr<ITask> weak = weak_from_this();
  return engine::Action<>([weak, method] {
    if (auto self = std::static_pointer_cast<SlotShowWinLinesTask>(weak.lock())) ((*self).*method)();
  });
}

void SlotShowWinLinesTask::Activate() {
  m_cells = {};
  m_lineIndex = 0;
  Slot5x3Controller* slot = m_slotCtrl.get();
  // The shared pointer keeps the answer alive and m_winLines holds its own list, so the loop stays
  // with this spin even if the controller gets another result.
  m_spinResult = slot ? slot->Result() : nullptr;
  m_winLines = m_spinResult ? m_spinResult->GetWonLines() : std::vector<Gameplay::Slots::Server::WonLine>{};
  if (m_winLines.empty()) {
    Completed();
    return;
  }
  StartNextLine();
}

void SlotShowWinLinesTask::StartNextLine() {
  KillAllTweens();
  KillAllSpines();
  // Checked after the kills, so the previous line's animations are ended even when the loop is
  // over or the controller is gone.
  if (m_isCompleted || !m_slotCtrl) return;
  // With three lines the index runs 0, 1, 2 and the 3 left by the last line wraps to 0.
  if (m_lineIndex >= static_cast<int>(m_winLines.size())) m_lineIndex = 0;
  ActivateWinLineIcons();
  CreateWinLines();
  const int last = static_cast<int>(m_winLines.size()) - 1;
  if (!m_cells.tweens.empty()) {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // The first tween stands for the others: they started together and last equally long. The
    // extra interval after the last line separates one round from the next.
    sequence.Append(m_cells.tweens.front());
    if (m_lineIndex == last) sequence.AppendInterval(DELAY_FOR_LINE);
    sequence.OnComplete(Call(&SlotShowWinLinesTask::OnLineAnimCompleted));
    m_cells.tweens.front() = {};  // the sequence owns it now
    m_mainTween = sequence;
  } else if (!m_cells.spines.empty()) {
    std::weak_ptr<ITask> weak = weak_from_this();
    // The index is read when the call fires: by then it is the next line's.
    m_waitSpineAnimations = engine::Tweens::DelayedCall(
        SPINE_ANIM_DURATION, engine::Action<>([weak] {
          if (auto self = std::static_pointer_cast<SlotShowWinLinesTask>(weak.lock()))
            self->OnSpineAnimationCompleted(self->m_lineIndex);
        }),
        true);
  }
  // Moved on last, because the icons, the drawing and the pause above all read it as the line
  // being shown.
  ++m_lineIndex;
}

void SlotShowWinLinesTask::ActivateWinLineIcons() {
  Slot5x3Controller& slot = *m_slotCtrl.get();
  const auto wins = m_spinResult->GetWinItemsField();
  const auto field = m_spinResult->GetField();
  const auto& line = m_winLines[m_lineIndex];
  // Only the first num cells of the line are handled: with num 3 and five items, the last two are
  // left alone. The second bound stops a num larger than the list.
  for (int i = 0; i < line.num && i < static_cast<int>(line.items.size()); ++i) {
    const int reel = line.items[i].reel;
    const int row = line.items[i].item;
    ReelCellView* cell = Anims::CellAnimations::CellOf(slot, reel, row);
    if (!wins[row][reel]) m_cells.CreateTweenFadeAnimation(cell);
    else m_cells.Animate(slot, field[row][reel], cell);
  }
}

void SlotShowWinLinesTask::CreateWinLines() {
  Slot5x3Controller& slot = *m_slotCtrl.get();
  std::vector<Data::WinLineInfo> lines{WinLinePoints::Make(slot, m_winLines[m_lineIndex], true)};
  if (GameCore::ISignalSystem* bus = slot.SignalBus()) bus->Fire(SlotShowWinLinesSignal::Create(std::move(lines)));
}

void SlotShowWinLinesTask::OnLineAnimCompleted() {
  if (!m_isCompleted) StartNextLine();
}

void SlotShowWinLinesTask::OnSpineAnimationCompleted(int lineIdx) {
  if (!m_cells.spines.empty() && m_cells.spines.front()) m_cells.spines.front()->ResetEvent();
  const int last = static_cast<int>(m_winLines.size()) - 1;
  if (lineIdx >= last) {
    // This pause is not kept in a member, so the kill methods do not reach it. After the task has
    // ended, the m_isCompleted check in OnLineAnimCompleted turns the late call into nothing.
    engine::Tweens::DelayedCall(DELAY_FOR_LINE, Call(&SlotShowWinLinesTask::OnLineAnimCompleted), true);
  } else if (!m_isCompleted) {
    StartNextLine();
  }
}

void SlotShowWinLinesTask::KillAllTweens() {
  // The member is cleared before the kill, because completing the sequence can run
  // OnLineAnimCompleted, which may lead back here.
  engine::Tween main = m_mainTween;
  m_mainTween = {};
  if (main) main.Kill(true);
  m_cells.KillAllTweens();
}

void SlotShowWinLinesTask::KillAllSpines() {
  // Killed without completing, so the pending action is dropped instead of starting another line.
  m_waitSpineAnimations.Kill();
  m_waitSpineAnimations = {};
  m_cells.KillAllSpines({});
}

void SlotShowWinLinesTask::Completed() {
  m_isCompleted = true;
  KillAllTweens();
  KillAllSpines();
  ATask::Completed();
}

void SlotShowWinLinesTask::Interrupt() {
  const bool done = IsCompleted();
  m_isCompleted = true;
  KillAllTweens();
  KillAllSpines();
  // Sent even when the task had already completed, since drawn lines live outside the task and
  // would otherwise stay until their own fade ends.
  if (Slot5x3Controller* slot = m_slotCtrl.get())
    if (GameCore::ISignalSystem* bus = slot->SignalBus()) bus->Fire(SlotInterruptShowLinesSignal{});
  if (!done) ATask::Interrupt();
}

}  // namespace Tavrin::MiniGames::Slots::Tasks
