/*
 * Answers what size an object wants along an axis by asking its layout elements. The public
 * functions pick the width or height property, and GetLayoutProperty goes through the components
 * and settles which value counts. Groups use the answers when they measure and place children
 * whose size they control.
 */
#include "platform/ui/layout/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/layout/ILayoutElement.h"

namespace engine::ui {
namespace {

template <class Property>
float GetLayoutProperty(const RectTransform* rect, Property property, float fallback) {
  if (!rect) return 0;
  float value = fallback;
  int maxPriority = INT_MIN;
  for (const auto& c : rect->gameObject()->components()) {
    auto* element = dynamic_cast<ILayoutElement*>(c.get());
    if (!element || c->IsBeingDestroyed()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
    const int priority = element->layoutPriority();
    // Only values that are not negative raise maxPriority, so an element of high priority without
    // an opinion does not hide lower ones. With priority 1 reporting -1 and two elements of
    // priority 0 reporting 40 and 60, the result is 60, in whatever order they come.
    if (priority < maxPriority) continue;
    const float v = property(element);
    if (v < 0) continue;
    if (priority > maxPriority) {
      value = v;
      maxPriority = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](ILayoutElement* e) { return e->minWidth(); }, 0)
                   : GetLayoutProperty(rect, [](ILayoutElement* e) { return e->minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  // Minimum and preferred size may come from different components, so the larger is taken: minimum
  // 50 and preferred 30 give 50. Callers can rely on the preferred size not being below the
  // minimum.
  if (axis == 0)
    return std::max(GetLayoutProperty(rect, [](ILayoutElement* e) { return e->minWidth(); }, 0),
                    GetLayoutProperty(rect, [](ILayoutElement* e) { return e->preferredWidth(); }, 0));
  return std::max(GetLayoutProperty(rect, [](ILayoutElement* e) { return e->minHeight(); }, 0),
                  GetLayoutProperty(rect, [](ILayoutElement* e) { return e->preferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0)
                   : GetLayoutProperty(rect, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

}  // namespace engine::ui
