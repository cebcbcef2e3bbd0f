/*
 * Marks the object's layout for a rebuild, unless one is running or there is no game object.
 */
#include "platform/ui/layout/LayoutElement.h"

#include "platform/ui/layout/LayoutRebuilder.h"

namespace engine::ui {

void LayoutElement::SetDirty() {
  if (LayoutRebuilder::IsRebuilding() || !gameObject()) return;
  LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

}  // namespace engine::ui
