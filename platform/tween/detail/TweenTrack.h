#pragma once
// What a value tween writes: it reads its start values once, when the tween
// first plays, and then shows any progress of the tween.
#include "platform/tween/Easing.h"

namespace engine::detail {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Reads the start; with `relative` the end values are offsets from it.
  virtual void Capture(bool relative) = 0;
  // Writes the value at `progress` (0 to 1 of one loop, not yet eased).
  virtual void Apply(double progress, Ease ease) = 0;
};

}  // namespace engine::detail
