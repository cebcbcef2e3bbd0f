#pragma once
// A rectangle of `size` around the offset, turned and scaled with its object.
#include "platform/ui/physics/Collider2D.h"

namespace engine::ui {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 v) { size_ = v; }

  bool OverlapPoint(Vector2 worldPoint) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine::ui
