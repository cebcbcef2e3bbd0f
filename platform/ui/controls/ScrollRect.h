#pragma once
// A scroll view: dragging (or the scroll wheel) moves its content inside
// the viewport along the allowed axes. Unrestricted content moves freely,
// elastic content may be pulled past its edges and springs back, clamped
// content stops at them. After a drag the content keeps its velocity
// (inertia), slowing down by the deceleration rate per second. The
// normalized position is 0 at the left / bottom end and 1 at the right /
// top end. Children that handle drags themselves can pass them on with
// ExecuteEvents::ExecuteHierarchy on their parent.
#include "platform/engine/math/Vector2.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/UIEvent.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/events/EventSystemHandlers.h"

namespace engine::ui {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The visible area; the scroll view's own rectangle when not set.
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  RectTransform* viewRect() const;
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType t) { movementType_ = t; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float v) { elasticity_ = v; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool v) { inertia_ = v; }
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float v) { decelerationRate_ = v; }
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float v) { scrollSensitivity_ = v; }
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  void StopMovement() { velocity_ = Vector2(); }

  // Raised with the normalized position whenever the content moved.
  UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool operator==(const Bounds& o) const { return min == o.min && max == o.max; }
  };

  void SetNormalizedPosition(float value, int axis);
  void UpdateBounds() const;
  Bounds ContentBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  bool LocalCursor(const PointerEventData& eventData, Vector2& local) const;
  void EnsureLayoutHasRebuilt() const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;
  UIEvent<Vector2> onValueChanged_;

  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  mutable Bounds viewBounds_;
  mutable Bounds contentBounds_;
  Bounds prevViewBounds_;
  Bounds prevContentBounds_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
};

}  // namespace engine::ui
