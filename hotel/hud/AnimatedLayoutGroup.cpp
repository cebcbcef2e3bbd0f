/*
 * Notices changes of the row's children by comparing their instance ids each frame with the list
 * last kept in _children, first filled by Awake. A change sends the row back to x 0, while
 * AddNewElement tweens it left by _moveDelta from wherever it stands. Both do nothing when the
 * transform is not a RectTransform.
 */
#include "hotel/hud/AnimatedLayoutGroup.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/tween/UITweens.h"

namespace UI {

void AnimatedLayoutGroup::Awake() {
  _cachedTr = dynamic_cast<engine::ui::RectTransform*>(transform());
  const auto* row = GetComponent<engine::ui::HorizontalLayoutGroup>();
  _moveDelta = row ? row->spacing() / 2 : 0;
  _children = ChildIds();
}

std::vector<int> AnimatedLayoutGroup::ChildIds() const {
  std::vector<int> ids;
  for (const engine::Transform* child : transform()->children()) ids.push_back(child->GetInstanceID());
  return ids;
}

void AnimatedLayoutGroup::LateUpdate() {
  std::vector<int> now = ChildIds();
  // The comparison includes the order, so moving a child among its siblings also counts as a
  // change.
  if (now == _children) return;
  _children = std::move(now);
  OnTransformChildrenChanged();
}

void AnimatedLayoutGroup::OnTransformChildrenChanged() {
  engine::ui::RectTransform* rect = _cachedTr.get();
  if (!rect) return;
  // With spacing 20 and a single child 100 wide, _moveDelta goes from 10 to 10 + 50 = 60.
  if (rect->childCount() == 1)
    if (auto* child = dynamic_cast<engine::ui::RectTransform*>(rect->GetChild(0))) _moveDelta += child->rect().width / 2;
  rect->SetAnchoredPosition(engine::Vector2(0, rect->anchoredPosition().y));
}

void AnimatedLayoutGroup::AddNewElement() {
  engine::ui::RectTransform* rect = _cachedTr.get();
  if (!rect || rect->childCount() == 0) return;
  engine::ui::UITweens::AnchorPosX(rect, rect->anchoredPosition().x - _moveDelta, _animDuration);
}

}  // namespace UI
