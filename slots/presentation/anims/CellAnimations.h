#pragma once
// The cell animations one presentation task has started: win tweens and half
// fades (by start order) and the skeletal animations borrowed from the
// machine's fifteen (by pool position). A winning cell showing a special icon
// (0, 1, 2, 3, 9, 10, 11) tries the next skeletal animation, which falls back
// to the win tween when there is none, it is busy or lacks the icon; other
// icons get the win tween.
#include <vector>

#include "platform/engine/core/Delegate.h"
#include "platform/tween/Tween.h"
#include "slots/reels/ReelCellView.h"

namespace Tavrin::MiniGames::Slots {
class Slot5x3Controller;
}

namespace Tavrin::MiniGames::Slots::Anims {

class IconSpineAnimationGroup;

class CellAnimations {
 public:
  // The reel's cell that shows `row` (0 top to 2): cell row + 1; null when absent.
  static ReelCellView* CellOf(Slot5x3Controller& slot, int reel, int row);

  // The selection rule for a winning cell.
  void Animate(Slot5x3Controller& slot, int iconId, ReelCellView* cell);
  void TryCreateSpineAnimation(Slot5x3Controller& slot, int iconId, ReelCellView* cell);
  void CreateTweenAnimation(ReelCellView* cell);
  void CreateTweenFadeAnimation(ReelCellView* cell);

  // Kills every tween completed (cells restored) and forgets them.
  void KillAllTweens();
  // Removes `listener` from the first animation's AnimationCompleted, then
  // interrupts every animation (icons shown again) and forgets them.
  void KillAllSpines(const engine::Action<>& listener);

  std::vector<engine::Tween> tweens;
  std::vector<IconSpineAnimationGroup*> spines;
};

}  // namespace Tavrin::MiniGames::Slots::Anims
