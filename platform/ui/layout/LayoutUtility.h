#pragma once
// The layout sizes of a rectangle, read from the layout elements on its
// object: per property the active element of highest priority decides
// (the largest value among equals); negative values are ignored.
#include "platform/ui/core/RectTransform.h"

namespace engine::ui {

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  // At least the minimum size.
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);

  static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
};

}  // namespace engine::ui
