/*
 * Maps points between world, viewport and screen by chaining two steps: the camera's transform and
 * lens link world to viewport, and pixelRect links viewport to screen. The screen functions are
 * compositions of these, so a change to one step must be mirrored in its inverse. Enabled cameras
 * also register in a static list, which main and allCameras read.
 */
#include "platform/ui/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/UISystem.h"

namespace engine::ui {
namespace {

std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->gameObject()->tag == "MainCamera") return c;
  return nullptr;
}

// Returns a copy, so a caller can enable or disable cameras while looping over it.
std::vector<Camera*> Camera::allCameras() { return Enabled(); }

void Camera::OnEnable() {
  UISystem::Install();
  Enabled().push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

void Camera::Reset() { Enabled().clear(); }

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return Rect(rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h);
}

// At least 1, even when the rect is empty or rounds to zero pixels.
int Camera::pixelWidth() const { return std::max(1, Mathf::RoundToInt(pixelRect().width)); }
int Camera::pixelHeight() const { return std::max(1, Mathf::RoundToInt(pixelRect().height)); }

// A value of 0 or below means not set, which is how ResetAspect works; an empty height yields 1
// rather than a division by zero.
float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  // Undoes the camera's position first and its rotation second, the reverse of
  // ViewportToWorldPoint.
  const Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
  if (orthographic_) {
    const float halfHeight = orthographicSize_;
    const float halfWidth = halfHeight * aspect();
    // With size 5 and aspect 2 the view is 20 wide, so a local x of 5 lands at 5 / 20 + 0.5 =
    // 0.75.
    return {local.x / (2 * halfWidth) + 0.5f, local.y / (2 * halfHeight) + 0.5f, local.z};
  }
  const float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  // In the camera's own plane the view has no extent to divide by, so the centre stands in.
  if (local.z == 0) return {0.5f, 0.5f, 0};
  const float halfHeight = local.z * tanHalf;
  const float halfWidth = halfHeight * aspect();
  return {local.x / (2 * halfWidth) + 0.5f, local.y / (2 * halfHeight) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  float halfHeight = orthographicSize_;
  // The perspective view widens with distance: at 60 degrees and z = 10 the half height is about
  // 5.77.
  if (!orthographic_) halfHeight = v.z * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  const float halfWidth = halfHeight * aspect();
  const Vector3 local{(v.x - 0.5f) * 2 * halfWidth, (v.y - 0.5f) * 2 * halfHeight, v.z};
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect r = pixelRect();
  return {r.width != 0 ? (s.x - r.x) / r.width : 0, r.height != 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
  if (orthographic_) return Ray(nearPoint, transform()->forward());
  // Perspective rays fan out from the camera's position through the near point; Ray normalises the
  // difference.
  return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine::ui
