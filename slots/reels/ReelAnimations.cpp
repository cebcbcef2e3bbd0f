/*
 * Builds the stop bounce as one sequence and returns it; ReelController keeps it and goes idle in
 * the callback.
 */
#include "slots/reels/ReelAnimations.h"

#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace Tavrin::MiniGames::Slots {

engine::Sequence ReelAnimations::CreateReelAnimationStop(engine::Transform* transform, float limitY,
                                                         engine::Action<> callback) {
  engine::Sequence bounce = engine::Tweens::NewSequence();
  // The second move ends at 0, so the root rests there from whatever height it stopped.
  bounce.Append(engine::TransformTweens::LocalMoveY(transform, limitY, BounceDownDuration))
      .Append(engine::TransformTweens::LocalMoveY(transform, 0, BounceBackDuration))
      .SetTarget(transform)
      .OnComplete(std::move(callback));
  return bounce;
}

}  // namespace Tavrin::MiniGames::Slots
