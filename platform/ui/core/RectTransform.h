#pragma once
// A transform with a rectangle, placed relative to its parent's rectangle by
// anchors (fractions of the parent rectangle), a pivot (the fraction of its own
// rectangle its position refers to), a size delta and an anchored position.
//
// Under a parent rectangle P the rectangle's size is
//   P.size * (anchorMax - anchorMin) + sizeDelta
// and its local position (the pivot's place in the parent's space) is
//   P.min + P.size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition.
// A parent without a rectangle counts as an empty rectangle at its origin.
// Moving the object through the plain transform (a tween of its position)
// moves its anchored position with it; a change of the parent's rectangle
// keeps the anchored positions of the children.
#include <array>
#include <string>

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

namespace engine::ui {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform() = default;

  // A new UI object under `parent` (or at the root of the active scene).
  static RectTransform* Create(std::string name, Transform* parent = nullptr);
  // The same with a component `T` added to it.
  template <class T>
  static T* Create(std::string name, Transform* parent = nullptr) {
    return Create(std::move(name), parent)->gameObject()->template AddComponent<T>();
  }

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 v);

  // The lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);

  // The rectangle in its own space (the pivot at the origin).
  Rect rect() const;
  // The parent's rectangle (empty for a parent that has none).
  Rect parentRect() const;
  // The rectangle this one would have under a parent rectangle `parent`.
  Rect RectIn(const Rect& parent) const;

  // Corners in the order bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors both ends of an axis to one edge of the parent, `inset` from it.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Whether a world point, seen along the rectangle's normal, lies inside it.
  bool ContainsWorldPoint(Vector3 world) const;

 protected:
  void OnTransformParentChanged(bool worldPositionStays) override;

 private:
  Vector2 AnchorReference() const;
  // Rewrites the local position for the present anchor reference, keeping the
  // anchored position.
  void ApplyReference();
  // After this rectangle's size or pivot changed.
  void NotifyChildren();
  void RectChanged(bool sizeChanged);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // The anchor reference the present local position was written for, so the
  // anchored position is the local position minus it.
  Vector2 reference_;
};

}  // namespace engine::ui
