/*
 * Places a rectangle inside its parent's rectangle and keeps that placement when either changes.
 * The anchored position is not stored: it is the local position minus reference_, so a new
 * reference must be paired with a rewritten local position unless the anchored position is meant
 * to change. Setters store the new value, refresh the reference if it depends on that value, then
 * tell the children. Changes run down through stretched children, and size changes are also
 * reported to the layout rebuilder.
 */
#include "platform/ui/core/RectTransform.h"

#include <cmath>

#include "platform/ui/layout/LayoutRebuilder.h"

namespace engine::ui {
namespace {

bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(std::move(name), parent)->transform());
}

Rect RectTransform::parentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return Rect();
}

Rect RectTransform::rect() const { return RectIn(parentRect()); }

Rect RectTransform::RectIn(const Rect& p) const {
  const Vector2 size{p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                     p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

// The point in the parent's space from which the anchored position is measured. For a parent
// spanning -400 to 400, anchors 0.25 and 0.75 with pivot 0.5 blend to 0.5, giving 0.
Vector2 RectTransform::AnchorReference() const {
  const Rect p = parentRect();
  const Vector2 t = Lerp2(anchorMin_, anchorMax_, pivot_);
  return {p.x + p.width * t.x, p.y + p.height * t.y};
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 local = localPosition();
  return {local.x - reference_.x, local.y - reference_.y};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  const Vector3 local = localPosition();
  const Vector3 next{v.x + reference_.x, v.y + reference_.y, local.z};
  if (next.x != local.x || next.y != local.y) SetLocalPosition(next);
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  SetLocalPosition({v.x + reference_.x, v.y + reference_.y, v.z});
}

void RectTransform::ApplyReference() {
  // Read before reference_ is replaced, since the getter subtracts it; the other order would turn
  // the reference's shift into a changed anchored position.
  const Vector2 anchored = anchoredPosition();
  reference_ = AnchorReference();
  SetAnchoredPosition(anchored);
}

void RectTransform::NotifyChildren() {
  for (Transform* child : children()) {
    auto* rt = dynamic_cast<RectTransform*>(child);
    if (!rt) continue;
    rt->ApplyReference();
    // A stretched child changes size with its parent.
    const bool stretched = rt->anchorMin_.x != rt->anchorMax_.x || rt->anchorMin_.y != rt->anchorMax_.y;
    // A child with coinciding anchors keeps its size and pivot, so its own rectangle is unchanged
    // and the walk can end there.
    if (stretched) rt->RectChanged(true);
  }
}

void RectTransform::RectChanged(bool sizeChanged) {
  NotifyChildren();
  if (sizeChanged) LayoutRebuilder::OnRectDimensionsChanged(this);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (Same(v, anchorMin_)) return;
  anchorMin_ = v;
  ApplyReference();
  RectChanged(true);
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (Same(v, anchorMax_)) return;
  anchorMax_ = v;
  ApplyReference();
  RectChanged(true);
}

// Setting both anchors in one step spares children and layout a pass with only one of them moved.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (Same(min, anchorMin_) && Same(max, anchorMax_)) return;
  anchorMin_ = min;
  anchorMax_ = max;
  ApplyReference();
  RectChanged(true);
}

void RectTransform::SetPivot(Vector2 v) {
  if (Same(v, pivot_)) return;
  pivot_ = v;
  ApplyReference();
  // The pivot shifts the rectangle's own origin, so the children's references move, but its size
  // stays and layout is not told.
  RectChanged(false);
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (Same(v, sizeDelta_)) return;
  sizeDelta_ = v;
  // The anchor reference does not depend on the size delta, so this object's own reference stays
  // valid.
  RectChanged(true);
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner while the upper-right stays put. With size 100, pivot 0.5 and
// anchored position 0, moving the corner from -50 to -30 gives size 80 and position 10, so the far
// corner is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  const Vector2 anchored = anchoredPosition();
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(anchored + Vector2::Scale(offset, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  const Vector2 anchored = anchoredPosition();
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(anchored + Vector2::Scale(offset, pivot_));
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
          Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  for (auto& c : corners) c = TransformPoint(c);
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Rect p = parentRect();
  const float parentSize = i == 0 ? p.width : p.height;
  Vector2 delta = sizeDelta_;
  // Solves the size formula for the delta: for size 300 under a parent 800 wide with anchors 0 and
  // 0.5, it is 300 - 400 = -100.
  delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  Vector2 min = anchorMin_, max = anchorMax_;
  min[axis] = anchor;
  max[axis] = anchor;
  const Vector2 anchoredBefore = anchoredPosition();
  SetAnchors(min, max);
  Vector2 delta = sizeDelta_;
  delta[axis] = size;
  SetSizeDelta(delta);
  Vector2 anchored = anchoredBefore;
  // The position refers to the pivot, hence the share of the size. Right edge, inset 10, size 100
  // and pivot 0.5 give -10 - 50 = -60, which leaves the right side 10 inside the parent. The other
  // axis keeps its earlier anchored position.
  anchored[axis] = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
  SetAnchoredPosition(anchored);
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
  // A rectangle scaled to nothing covers nothing.
  const Vector3 scale = lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  // Dropping the local z is what projects the point along the rectangle's normal.
  const Vector3 local = InverseTransformPoint(world);
  return rect().Contains({local.x, local.y});
}

void RectTransform::OnTransformParentChanged(bool worldPositionStays) {
  // Here only the reference is replaced, so the local position stands and the anchored position
  // changes; the other branch keeps the anchored position and moves the object.
  if (worldPositionStays) {
    // The plain transform kept the world placement; the anchored position follows.
    reference_ = AnchorReference();
  } else {
    ApplyReference();
  }
  RectChanged(true);
}

}  // namespace engine::ui
