#pragma once
// The one-off display of a spin's win: every winning cell animated (special
// icons with the skeletal animations, others with the win tween), every
// other cell dimmed by the half fade, and all won lines drawn at once without
// an amount. It completes when the first cell tween ends (1.95 s), else
// 1.667 s after the skeletal animations started (ignoring the time scale),
// else at once, and also when the tween it waits on is killed before its end;
// the drawn lines fade out by themselves.
#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"
#include "slots/presentation/anims/CellAnimations.h"
#include "slots/tasks/ATask.h"

namespace Tavrin::MiniGames::Slots {
class Slot5x3Controller;
}

namespace Tavrin::MiniGames::Slots::Tasks {

class SlotShowAllWinLinesTask : public Common::Controllers::Data::ATask {
 public:
  static constexpr int SLOT_HEIGHT = 3;
  static constexpr int MAX_REELS = 5;
  static constexpr float SPINE_ANIM_DURATION = 1.667f;

  explicit SlotShowAllWinLinesTask(Slot5x3Controller& slotCtrl) : m_slotCtrl(&slotCtrl) {}

  void Activate() override;
  void Interrupt() override;

 protected:
  void Completed() override;

 private:
  void CreateAnimations();
  void CreateWinLines();
  void KillAllSpines();
  void KillAllTweens();

  engine::Ref<Slot5x3Controller> m_slotCtrl;
  Anims::CellAnimations m_cells;
  engine::Tween m_waitSpineAnimations;
  bool m_isCompleted = false;
};

}  // namespace Tavrin::MiniGames::Slots::Tasks
