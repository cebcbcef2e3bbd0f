/*
 * Keeps one process-wide list of plain collider pointers that it does not own. Collider2D adds
 * itself on enable and leaves on disable, and each query walks the list. The two queries that
 * answer a single hit take the front of the sorted full result.
 */
#include "platform/ui/physics/Physics2D.h"

#include <algorithm>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/core/UISystem.h"
#include "platform/ui/physics/Collider2D.h"

namespace engine::ui {
namespace {

std::vector<Collider2D*>& All() {
  // Built on first use, so it exists whenever a collider registers.
  static std::vector<Collider2D*> colliders;
  return colliders;
}

}  // namespace

void Physics2D::Register(Collider2D* collider) {
  UISystem::Install();
  All().push_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) { std::erase(All(), collider); }

void Physics2D::Reset() { All().clear(); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : All())
    if (c->isActiveAndEnabled() && c->OverlapPoint(point)) out.push_back(c);
  // A stable sort: colliders at equal z keep the order in which they registered.
  std::stable_sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) {
    return a->transform()->position().z < b->transform()->position().z;
  });
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
  auto all = OverlapPointAll(point);
  return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit2D> out;
  for (Collider2D* c : All()) {
    if (!c->isActiveAndEnabled()) continue;
    const Transform* t = c->transform();
    float distance = 0;
    // Each collider is met on its own plane, through its position and facing along its forward
    // axis; a distance equal to maxDistance still counts.
    if (!ray.IntersectPlane(t->position(), t->forward(), distance) || distance > maxDistance) continue;
    const Vector3 p = ray.GetPoint(distance);
    if (c->OverlapPoint({p.x, p.y})) out.push_back({c, p, distance});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return out;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float maxDistance) {
  auto all = GetRayIntersectionAll(ray, maxDistance);
  // A miss gives a hit without a collider, which tests false.
  return all.empty() ? RaycastHit2D() : all.front();
}

}  // namespace engine::ui
