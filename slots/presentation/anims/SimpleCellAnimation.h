#pragma once
// The two ready-made tweens on a reel cell: the win tween (the icon grows to
// 1.1, wiggles and shrinks back, drawn over its neighbours meanwhile) and the
// half fade (the icon dims to half and comes back). Both last 1.95 s and are
// returned playing; killed completed they leave the cell at scale 1, no
// rotation, sorting order 1 and full alpha.
#include "platform/tween/Sequence.h"
#include "slots/reels/ReelCellView.h"

namespace Tavrin::MiniGames::Slots::Anims {

class SimpleCellAnimation {
 public:
  static constexpr float BIG_SCALE = 1.1f;
  static constexpr float DURATION_SCALE = 0.5f;
  static constexpr float ANGLE_OFFSET = 5.0f;
  static constexpr float DURATION_ROT = 0.095f;
  static constexpr float DELAY_INTERVAL = 0.95f;
  static constexpr float HALF_FADE_ICON = 0.5f;
  static constexpr int RaisedSortingOrder = 3;
  static constexpr int RestSortingOrder = 1;

  static engine::Tween StartAnimation(ReelCellView* cell);
  static engine::Tween MakeFadeIconAnimation(ReelCellView* cell);
};

}  // namespace Tavrin::MiniGames::Slots::Anims
