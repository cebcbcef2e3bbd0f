#pragma once
// The cycling display of the won lines while the machine is idle: one line
// at a time (its winning cells animated, its other cells dimmed, the line
// drawn with its amount at the row of its first cell), 1.95 s a line and
// 2.45 s for the last, over and over. A line shown by skeletal animations
// only is timed by a 1.667 s call, followed by a 0.5 s pause when it is the
// last line or the one before it. It completes by itself only when there is
// no line; its lane's interruption ends it and the drawn lines.
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"
#include "slots/presentation/anims/CellAnimations.h"
#include "slots/protocol/AnswerSlotSpin.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::MiniGames::Slots {
class Slot5x3Controller;
}

namespace Tavrin::MiniGames::Slots::Tasks {

class SlotShowWinLinesTask : public Common::Controllers::Data::ATask {
 public:
  static constexpr int SLOT_HEIGHT = 3;
  static constexpr float DELAY_FOR_LINE = 0.5f;
  static constexpr float SPINE_ANIM_DURATION = 1.667f;

  explicit SlotShowWinLinesTask(Slot5x3Controller& slotCtrl) : m_slotCtrl(&slotCtrl) {}

  void Activate() override;
  void Interrupt() override;
  // The line shown next.
  int LineIndex() const { return m_lineIndex; }

 protected:
  void Completed() override;

 private:
  void StartNextLine();
  void ActivateWinLineIcons();
  void CreateWinLines();
  void OnSpineAnimationCompleted(int lineIdx);
  void OnLineAnimCompleted();
  void KillAllTweens();
  void KillAllSpines();
  engine::Action<> Call(void (SlotShowWinLinesTask::*method)());

  engine::Ref<Slot5x3Controller> m_slotCtrl;
  bool m_isCompleted = false;
  int m_lineIndex = 0;
  std::shared_ptr<const Gameplay::Slots::Server::AnswerSlotSpin> m_spinResult;
  std::vector<Gameplay::Slots::Server::WonLine> m_winLines;
  engine::Tween m_mainTween;
  Anims::CellAnimations m_cells;
  engine::Tween m_waitSpineAnimations;
};

}  // namespace Tavrin::MiniGames::Slots::Tasks
