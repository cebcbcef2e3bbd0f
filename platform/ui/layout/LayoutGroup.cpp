/*
 * Collects the children that take part, keeps the totals derived groups compute, and turns
 * positions measured from the left or top edge into anchors, size and anchored position. The
 * horizontal calculation fills the child list that the later passes of a rebuild reuse, so it has
 * to come first. Enabling and disabling registers the group with LayoutRebuilder, which watches it
 * for changes in its children.
 */
#include "platform/ui/layout/LayoutGroup.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace engine::ui {

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  RectTransform* self = rectTransform();
  if (!self) return;
  for (Transform* child : self->children()) {
    auto* rect = dynamic_cast<RectTransform*>(child);
    if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
    bool ignored = false;
    bool anyIgnorer = false;
    for (const auto& c : rect->gameObject()->components()) {
      auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c.get());
      if (!ignorer) continue;
      anyIgnorer = true;
      ignored = ignorer->ignoreLayout();
      // One ignorer that answers false keeps the child in; it is left out only when all its
      // ignorers answer true.
      if (!ignored) break;
    }
    if (!anyIgnorer || !ignored) rectChildren_.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMinSize_[axis] = totalMin;
  totalPreferredSize_[axis] = totalPreferred;
  totalFlexibleSize_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  // Reads the alignment's number as a cell of a three by three grid counted row by row: 5 gives
  // column 2, so 1 horizontally, and row 1, so 0.5 vertically. The division must stay an integer
  // one.
  const int a = static_cast<int>(childAlignment_);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  const Rect r = rectTransform()->rect();
  const float available = axis == 0 ? r.width : r.height;
  // Width 200, padding 10 on both sides and content 80 leave 100; centred, the content starts at
  // 10 + 50 = 60. Content that is too large makes the surplus negative, and a centred block then
  // sticks out on both sides.
  const float surplus = available - required;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
  SetChildAlongAxisWithScale(rect, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
  SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor) {
  if (!rect) return;
  SetChildAlongAxisWithScale(rect, axis, pos, rect->sizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size,
                                             float scaleFactor) {
  if (!rect) return;
  Vector2 min = rect->anchorMin(), max = rect->anchorMax();
  const float anchor = axis == 0 ? 0.0f : 1.0f;
  // With both anchors at one point on this axis, sizeDelta is the size itself and no longer
  // depends on the parent's.
  min[axis] = anchor;
  max[axis] = anchor;
  rect->SetAnchors(min, max);
  Vector2 delta = rect->sizeDelta();
  delta[axis] = size;
  rect->SetSizeDelta(delta);
  Vector2 anchored = rect->anchoredPosition();
  const float pivot = rect->pivot()[axis];
  // The anchored position refers to the pivot, and y grows upwards, hence the minus signs: pos 10,
  // size 40, pivot 0.5 and scale 1 give -10 - 20 = -30 on the vertical axis.
  anchored[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor;
  rect->SetAnchoredPosition(anchored);
}

void LayoutGroup::SetDirty() {
  // A disabled group needs no mark, since registering in OnEnable marks the layout anyway.
  if (!isActiveAndEnabled()) return;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() { LayoutRebuilder::RegisterController(this); }

void LayoutGroup::OnDisable() { LayoutRebuilder::UnregisterController(this); }

}  // namespace engine::ui
