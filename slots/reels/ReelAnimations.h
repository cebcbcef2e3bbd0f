#pragma once
// The stop bounce of a reel: its root's local height goes to `limitY` in
// 0.05 s, then back to 0 in 0.3 s (the library's default easing), and the
// callback runs at the end.
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/Sequence.h"

namespace Tavrin::MiniGames::Slots {

class ReelAnimations {
 public:
  static constexpr float BounceDownDuration = 0.05f;
  static constexpr float BounceBackDuration = 0.3f;

  static engine::Sequence CreateReelAnimationStop(engine::Transform* transform, float limitY,
                                                  engine::Action<> callback);
};

}  // namespace Tavrin::MiniGames::Slots
