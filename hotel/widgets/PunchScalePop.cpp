/*
 * Each Play starts its own sequence, equally strong on all axes, without stopping one already
 * running.
 */
#include "hotel/widgets/PunchScalePop.h"

#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace UI {

void PunchScalePop::Play() {
  engine::Tweens::NewSequence().SetTarget(this).Append(
      engine::TransformTweens::PunchScale(transform(), {strength, strength, strength}, duration, 0, 0));
}

}  // namespace UI
