/*
 * Scales the object on press and release, with one tween handle so that a new phase replaces the
 * running one.
 */
#include "hotel/hud/BubbleButton.h"

#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace UI {

void BubbleButton::OnPointerDown() {
  KillTween();
  // A press during the release animation starts from full size again, not from the scale reached
  // so far.
  transform()->SetLocalScale(engine::Vector3::one());
  _tweeAnimation = engine::TransformTweens::Scale(transform(), targetScale, durationScale).SetEase(engine::Ease::InOutSine);
}

void BubbleButton::OnPointerUp() {
  KillTween();
  _tweeAnimation = engine::TransformTweens::Scale(transform(), 1.0f, durationUnscale).SetEase(engine::Ease::InOutSine);
}

void BubbleButton::KillTween() {
  _tweeAnimation.Kill();
  _tweeAnimation = {};
}

}  // namespace UI
