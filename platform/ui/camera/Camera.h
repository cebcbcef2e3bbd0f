#pragma once
// A camera looking along its forward axis (+z when unrotated), orthographic
// by default as in the game's 2D scenes. It maps world points to the
// viewport (0..1 across its view, z the distance in front of it) and to
// screen pixels, and back. Its aspect follows the screen setting unless set.
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/camera/Ray.h"

namespace engine::ui {

class Camera : public Behaviour {
 public:
  // The first enabled camera tagged "MainCamera", or none.
  static Camera* main();
  // Enabled cameras on active objects, in the order they were enabled.
  static std::vector<Camera*> allCameras();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool v) { orthographic_ = v; }
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float v) { orthographicSize_ = v; }
  // Vertical field of view in degrees (perspective cameras).
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float v) { fieldOfView_ = v; }
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float v) { nearClipPlane_ = v; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float v) { farClipPlane_ = v; }
  float depth() const { return depth_; }
  void SetDepth(float v) { depth_ = v; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }
  // The part of the screen the camera draws to, in fractions of the screen.
  Rect rect() const { return rect_; }
  void SetRect(Rect r) { rect_ = r; }

  // Width over height of the camera's part of the screen, unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }
  int pixelWidth() const;
  int pixelHeight() const;
  Rect pixelRect() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // z of `screen` is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // The ray through a screen point, from the near clip plane.
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool orthographic_ = true;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000;
  float depth_ = 0;
  float aspect_ = 0;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 0};
  Rect rect_{0, 0, 1, 1};
};

}  // namespace engine::ui
