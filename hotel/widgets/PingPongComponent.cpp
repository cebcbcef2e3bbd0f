/*
 * Builds one endless two-step sequence at start and kills it on destruction. Without both points
 * the object stays where it is.
 */
#include "hotel/widgets/PingPongComponent.h"

#include <climits>

#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace UI {

void PingPongComponent::Start() {
  engine::Transform* a = movePoint1.get();
  engine::Transform* b = movePoint2.get();
  if (!a || !b) return;
  // The positions are copied, so moving the points later does not change the path.
  const engine::Vector3 first = a->position();
  const engine::Vector3 second = b->position();
  transform()->SetPosition(first);
  _seq = engine::Tweens::NewSequence();
  _seq.SetTarget(this);
  _seq.Append(engine::TransformTweens::Move(transform(), second, duration));
  _seq.Append(engine::TransformTweens::Move(transform(), first, duration));
  _seq.SetLoops(INT_MAX);
}

void PingPongComponent::OnDestroy() { _seq.Kill(); }

}  // namespace UI
