/*
 * Computes a content position from the child's and the viewport's local positions, and leaves
 * applying it to the caller.
 */
#include "hotel/widgets/ScrollRectExtensions.h"

#include "platform/ui/core/Canvas.h"

namespace UI {

engine::Vector2 ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(engine::ui::ScrollRect* instance,
                                                                            engine::ui::RectTransform* child) {
  // Pending layout is settled first, or the positions read below could be stale.
  engine::ui::Canvas::ForceUpdateCanvases();
  if (!instance || !child) return {0, 0};
  engine::ui::RectTransform* viewport = instance->viewRect();
  const engine::Vector3 v = viewport ? viewport->localPosition() : engine::Vector3{};
  const engine::Vector3 c = child->localPosition();
  // A viewport at x 10 and a child at x 200 give -210.
  return {-(v.x + c.x), -(v.y + c.y)};
}

}  // namespace UI
