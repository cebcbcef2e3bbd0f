/*
 * Forces the rebuild in Start instead of waiting for a later layout pass; a transform that is no
 * RectTransform is skipped.
 */
#include "framework/ui/layout/ForceUpdateLayoutGroup.h"

#include "platform/ui/core/RectTransform.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace GameCore::UI {

void ForceUpdateLayoutGroup::Start() {
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform()))
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}  // namespace GameCore::UI
