#pragma once
// A snapshot of a layout rectangle's placement: anchors, positions, size,
// pivot, scale and rotation.
#include <string>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/ui/core/RectTransform.h"

namespace GameCore::UI {

struct LayoutDataKeeper {
  // Declared by the editor tooling; not used.
  struct FieldInfoKeeper {
    std::string name;
    std::string type;
    const void* value = nullptr;
  };

  engine::Vector2 _anchorMin;
  engine::Vector2 _anchorMax;
  engine::Vector2 _anchoredPosition;
  engine::Vector2 _sizeDelta;
  engine::Vector2 _pivot;
  engine::Vector3 _anchoredPosition3D;
  engine::Vector3 _localScale;
  engine::Quaternion _localRotation;

  // All eight values from the rectangle into the snapshot.
  void CopyFrom(const engine::ui::RectTransform* rect);
  // All eight values from the snapshot into the rectangle, in the same order.
  void CopyTo(engine::ui::RectTransform* rect) const;
  // Every vector within a squared distance below 1e-10 and the rotations'
  // dot product above 0.999999; false for no rectangle.
  bool Equals(const engine::ui::RectTransform* rect) const;
};

}  // namespace GameCore::UI
