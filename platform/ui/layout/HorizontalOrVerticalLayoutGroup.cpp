/*
 * Measures and places the children of a row or a column with the same code, told apart by
 * isVertical and the axis number. CalcAlongAxis turns the children's sizes into the group's own
 * totals, and SetChildrenAlongAxis reads those totals back to share out the real size, so an axis
 * must be calculated before it is placed. Both take child sizes from GetChildSizes with the same
 * settings, which keeps totals and placed sizes in step.
 */
#include "platform/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/math/Mathf.h"
#include "platform/ui/layout/LayoutUtility.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  // Without size control the present sizeDelta is both minimum and preferred size, so the child
  // keeps its size; only forced expansion below can widen its cell.
  if (!controlSize) {
    min = child->sizeDelta()[axis];
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (childForceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
  const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
  const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
  const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;

  float totalMin = combinedPadding;
  float totalPreferred = combinedPadding;
  float totalFlexible = 0;
  // True for the axis across the row or column: axis 0 of a vertical group, axis 1 of a horizontal
  // one. There the largest child decides, while along the main axis the sizes add up.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto& children = rectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (useScale) {
      const float scale = child->localScale()[axis];
      min *= scale;
      preferred *= scale;
      flexible *= scale;
    }
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // Each child added one spacing, but gaps lie only between children: padding 20, spacing 5 and
  // three children of 30 give 20 + 3 * 35 - 5 = 120. An empty group has no gap to take back.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const Rect r = rectTransform()->rect();
  const float size = axis == 0 ? r.width : r.height;
  const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
  const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
  const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  const float alignmentOnAxis = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const int paddingOnAxis = axis == 0 ? padding().horizontal() : padding().vertical();
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());
  const int start = reverseArrangement_ ? count - 1 : 0;
  const int end = reverseArrangement_ ? -1 : count;
  const int step = reverseArrangement_ ? -1 : 1;

  if (alongOtherAxis) {
    const float innerSize = size - paddingOnAxis;
    for (int i = start; i != end; i += step) {
      RectTransform* child = children[i];
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      const float scaleFactor = useScale ? child->localScale()[axis] : 1.0f;
      // A flexible child fills the padded space, another stops at its preferred size, and neither
      // drops below its minimum. With size 100, padding 20 and a small minimum, a preferred size
      // of 50 gives 50, a flexible child 80.
      const float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
      const float startOffset = GetStartOffset(axis, requiredSpace * scaleFactor);
      if (controlSize) {
        SetChildAlongAxisWithScale(child, axis, startOffset, requiredSpace, scaleFactor);
      } else {
        const float offsetInCell = (requiredSpace - child->sizeDelta()[axis]) * alignmentOnAxis;
        SetChildAlongAxisWithScale(child, axis, startOffset + offsetInCell, scaleFactor);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding().left : padding().top;
  float itemFlexibleMultiplier = 0;
  const float surplusSpace = size - GetTotalPreferredSize(axis);
  // Space beyond the preferred total either moves the whole block by the alignment, when no child
  // is flexible, or is shared by flexible weight: 100 spare units with weights 1 and 3 give 25 and
  // 75. GetStartOffset adds the padding itself, so it is taken off the total first.
  if (surplusSpace > 0) {
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - paddingOnAxis);
    else if (GetTotalFlexibleSize(axis) > 0)
      itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0;
  // Between the two totals every child grows by the same fraction: minimum 100, preferred 200 and
  // size 150 give 0.5. Equal totals would divide by zero, and the fraction then stays 0.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

  for (int i = start; i != end; i += step) {
    RectTransform* child = children[i];
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    const float scaleFactor = useScale ? child->localScale()[axis] : 1.0f;
    float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
    childSize += flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxisWithScale(child, axis, pos, childSize, scaleFactor);
    } else {
      const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
      SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scaleFactor);
    }
    // The totals were summed from scaled sizes, so the step must be scaled too for the children to
    // fill the group.
    pos += childSize * scaleFactor + spacing_;
  }
}

}  // namespace engine::ui
