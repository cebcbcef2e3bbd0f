#pragma once
// A half-line from an origin along a direction (normalised).
#include "platform/engine/math/Vector3.h"

namespace engine::ui {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }

  // Distance along the ray to the plane through `point` with `normal`;
  // false when the ray runs parallel to it or the plane lies behind.
  bool IntersectPlane(Vector3 point, Vector3 normal, float& distance) const {
    const float denom = Vector3::Dot(normal, direction);
    if (denom > -1e-6f && denom < 1e-6f) return false;
    distance = Vector3::Dot(point - origin, normal) / denom;
    return distance >= 0;
  }
};

}  // namespace engine::ui
