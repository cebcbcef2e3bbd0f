#pragma once
// The content position of a scroll view that brings one of its children
// into view.
#include "platform/engine/math/Vector2.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/core/RectTransform.h"

namespace UI {

class ScrollRectExtensions {
 public:
  static engine::Vector2 GetSnapToPositionToBringChildIntoView(engine::ui::ScrollRect* instance,
                                                               engine::ui::RectTransform* child);
};

}  // namespace UI
