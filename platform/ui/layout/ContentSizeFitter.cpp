/*
 * Resizes its own rectangle on each axis that has a fit mode, when the layout calls come in.
 * Changing a mode only marks the rectangle for a rebuild; the size itself is set in FitAlongAxis.
 */
#include "platform/ui/layout/ContentSizeFitter.h"

#include "platform/ui/core/RectTransform.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/LayoutUtility.h"

namespace engine::ui {

void ContentSizeFitter::SetHorizontalFit(FitMode v) {
  if (horizontalFit_ == v) return;
  horizontalFit_ = v;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode v) {
  if (verticalFit_ == v) return;
  verticalFit_ = v;
  SetDirty();
}

void ContentSizeFitter::FitAlongAxis(int axis) {
  const FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
  auto* rect = dynamic_cast<RectTransform*>(transform());
  // An unconstrained axis keeps its size, so something else may control it.
  if (fit == FitMode::Unconstrained || !rect) return;
  const auto a = static_cast<RectTransform::Axis>(axis);
  if (fit == FitMode::MinSize) rect->SetSizeWithCurrentAnchors(a, LayoutUtility::GetMinSize(rect, axis));
  else rect->SetSizeWithCurrentAnchors(a, LayoutUtility::GetPreferredSize(rect, axis));
}

void ContentSizeFitter::SetDirty() {
  // While inactive, a changed mode is just stored.
  if (!isActiveAndEnabled()) return;
  LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

// Paired with OnDisable, so the rebuilder knows this controller only while it is enabled.
void ContentSizeFitter::OnEnable() { LayoutRebuilder::RegisterController(this); }

void ContentSizeFitter::OnDisable() { LayoutRebuilder::UnregisterController(this); }

}  // namespace engine::ui
