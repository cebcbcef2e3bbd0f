/*
 * Starts the cell animations for one icon and ties the task's end to the first of them. Activate
 * fills m_cells and picks what to wait for; Completed and Interrupt both stop whatever is left
 * through KillAll. The m_isCompleted flag keeps the end from being handled twice.
 */
#include "slots/presentation/tasks/SlotShowAnimIconTask.h"

#include "platform/tween/Tweens.h"
#include "slots/controller/Slot5x3Controller.h"
#include "slots/presentation/anims/IconSpineAnimationGroup.h"

namespace Tavrin::MiniGames::Slots::Tasks {

SlotShowAnimIconTask::SlotShowAnimIconTask(Slot5x3Controller& slotCtrl, int iconId, std::function<bool()> predicat)
    : m_slotCtrl(&slotCtrl), m_tagetIcon(iconId), m_predicat(std::move(predicat)) {}

void SlotShowAnimIconTask::Activate() {
  Slot5x3Controller* slot = m_slotCtrl.get();
  if (!slot || (m_predicat && !m_predicat()) || !slot->Result()) {
    Completed();
    return;
  }
  const auto field = slot->Result()->GetField();
  for (int reel = 0; reel < 5; ++reel)
    for (int row = 0; row < 3; ++row)
      if (field[row][reel] == m_tagetIcon)
        m_cells.Animate(*slot, m_tagetIcon, Anims::CellAnimations::CellOf(*slot, reel, row));

  // A weak pointer, so the tween does not keep the task alive and a late callback does nothing.
  std::weak_ptr<ITask> weak = weak_from_this();
  auto complete = [weak] {
    if (auto self = std::static_pointer_cast<SlotShowAnimIconTask>(weak.lock())) self->Completed();
  };
  if (!m_cells.tweens.empty()) {
    engine::Sequence watch = engine::Tweens::NewSequence();
    watch.Append(m_cells.tweens.front());
    watch.OnComplete(engine::Action<>(complete));
    // The sequence now contains the cell tween, so it takes its place in the list and KillAll acts
    // on the wrapper.
    m_cells.tweens.front() = watch;
    m_watch = watch;
  } else if (!m_cells.spines.empty()) {
    m_cells.spines.front()->AnimationCompleted += engine::Action<>::Bind<&SlotShowAnimIconTask::Completed>(this);
  } else {
    Completed();
  }
}

void SlotShowAnimIconTask::KillAll() {
  m_cells.KillAllTweens();
  m_cells.KillAllSpines(engine::Action<>::Bind<&SlotShowAnimIconTask::Completed>(this));
}

void SlotShowAnimIconTask::Completed() {
  if (m_isCompleted) return;
  // Set before KillAll, so a completion raised while the animations are being stopped returns at
  // once.
  m_isCompleted = true;
  KillAll();
  ATask::Completed();
}

void SlotShowAnimIconTask::Interrupt() {
  const bool done = IsCompleted();
  m_isCompleted = true;
  KillAll();
  if (!done) ATask::Interrupt();
}

}  // namespace Tavrin::MiniGames::Slots::Tasks
