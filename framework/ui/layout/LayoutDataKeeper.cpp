/*
 * Copies a rectangle's placement into plain values and back, and compares the two. CopyTo writes
 * whatever the snapshot holds, so its values must be filled in first, by CopyFrom or directly. A
 * null rectangle makes either copy do nothing.
 */
#include "framework/ui/layout/LayoutDataKeeper.h"

namespace GameCore::UI {

void LayoutDataKeeper::CopyFrom(const engine::ui::RectTransform* rect) {
  if (!rect) return;
  _anchorMin = rect->anchorMin();
  _anchorMax = rect->anchorMax();
  _anchoredPosition = rect->anchoredPosition();
  _sizeDelta = rect->sizeDelta();
  _pivot = rect->pivot();
  _anchoredPosition3D = rect->anchoredPosition3D();
  _localScale = rect->localScale();
  _localRotation = rect->localRotation();
}

void LayoutDataKeeper::CopyTo(engine::ui::RectTransform* rect) const {
  if (!rect) return;
  rect->SetAnchorMin(_anchorMin);
  rect->SetAnchorMax(_anchorMax);
  // The anchored position is relative to the anchors, so it is set after them.
  rect->SetAnchoredPosition(_anchoredPosition);
  rect->SetSizeDelta(_sizeDelta);
  rect->SetPivot(_pivot);
  // Sets x and y again together with z, so this value wins over _anchoredPosition if the two
  // differ.
  rect->SetAnchoredPosition3D(_anchoredPosition3D);
  rect->SetLocalScale(_localScale);
  rect->SetLocalRotation(_localRotation);
}

bool LayoutDataKeeper::Equals(const engine::ui::RectTransform* rect) const {
  if (!rect) return false;
  // The vectors' == is the squared-distance test, the rotation's the dot-product test.
  return _anchorMin == rect->anchorMin() && _anchorMax == rect->anchorMax() &&
         _anchoredPosition == rect->anchoredPosition() && _sizeDelta == rect->sizeDelta() &&
         _pivot == rect->pivot() && _anchoredPosition3D == rect->anchoredPosition3D() &&
         _localScale == rect->localScale() && _localRotation == rect->localRotation();
}

}  // namespace GameCore::UI
