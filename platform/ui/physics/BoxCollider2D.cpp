/*
 * Tests a world point against the box by carrying it into the object's local space, so the size is
 * compared there without turning or scaling it.
 */
#include "platform/ui/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/engine/objects/GameObject.h"

namespace engine::ui {

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  // A flattened object has no inverse to map through.
  if (scale.x == 0 || scale.y == 0) return false;
  const Vector3 onPlane{worldPoint.x, worldPoint.y, t->position().z};
  const Vector3 local = t->InverseTransformPoint(onPlane);
  const float dx = local.x - offset().x, dy = local.y - offset().y;
  return std::fabs(dx) <= size_.x * 0.5f && std::fabs(dy) <= size_.y * 0.5f;
}

}  // namespace engine::ui
