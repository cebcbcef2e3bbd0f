#pragma once
// Queries over the enabled 2D colliders.
#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/ui/camera/Ray.h"

namespace engine::ui {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector3 point;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  // The colliders containing a world point, the one drawn on top (nearest
  // the viewer, smallest z) first.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
  static Collider2D* OverlapPoint(Vector2 point);
  // Where a ray meets the colliders' planes inside them, nearest first.
  static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float maxDistance = 1e30f);
  static RaycastHit2D GetRayIntersection(const Ray& ray, float maxDistance = 1e30f);

  static void Register(Collider2D* collider);
  static void Unregister(Collider2D* collider);
  static void Reset();
};

}  // namespace engine::ui
