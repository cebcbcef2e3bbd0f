/*
 * Maps screen points onto a rectangle's plane and back by casting a ray and intersecting it. The
 * local-point and containment tests both build on the world-point conversion, so they fail
 * whenever it does. A null camera switches to overlay rules, where x and y pass through unchanged.
 */
#include "platform/ui/core/RectTransformUtility.h"

#include "platform/ui/camera/Camera.h"

namespace engine::ui {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screen) {
  if (camera) return camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
  // The ray runs straight along z from far in front of the canvas, so it keeps the screen point's
  // x and y.
  return Ray(Vector3(screen.x, screen.y, -1e6f), Vector3(0, 0, 1));
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
  if (!rect) return false;
  const Ray ray = ScreenPointToRay(camera, screen);
  const Vector3 normal = rect->rotation() * Vector3::back();
  float distance = 0;
  const float denom = Vector3::Dot(normal, ray.direction);
  // A ray almost parallel to the plane has no usable meeting point, and dividing by so small a
  // number would blow up. The output is left untouched.
  if (denom > -1e-6f && denom < 1e-6f) return false;
  // Flipping the normal changes the sign of both terms, so a rectangle seen from behind gives the
  // same distance.
  distance = Vector3::Dot(rect->position() - ray.origin, normal) / denom;
  world = ray.GetPoint(distance);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) {
    // Unlike the world version, a miss also clears the output.
    local = Vector2();
    return false;
  }
  const Vector3 p = rect->InverseTransformPoint(world);
  local = {p.x, p.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                                        const Camera* camera) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  return rect->ContainsWorldPoint(world);
}

engine::Rect RectTransformUtility::PixelAdjustRect(const RectTransform* rect, const Canvas*) {
  return rect ? rect->rect() : engine::Rect();
}

}  // namespace engine::ui
