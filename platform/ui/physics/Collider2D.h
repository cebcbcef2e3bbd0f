#pragma once
// A 2D shape in its object's x-y plane that catches pointer hits on world
// objects (seen through a camera) and mouse-style press and release.
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine::ui {

class Collider2D : public Behaviour {
 public:
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 v) { offset_ = v; }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool v) { isTrigger_ = v; }

  // Whether a world point (its x and y, on the collider's plane) lies inside.
  virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
  // The centre of the shape in world space.
  Vector3 worldCenter() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 offset_;
  bool isTrigger_ = false;
};

}  // namespace engine::ui
