/*
 * Start gives the optional trigger its audio manager, and clicks are then passed to it.
 */
#include "framework/audio/PointerClickTrigger.h"

#include "framework/registry/ManagersHolder.h"

namespace GameCore::Audio {

void PointerClickTrigger::Start() {
  ManagersHolder::TryGetManager(_audioManager, GetManagerFilter::AnyAssignable);
  if (trigger) trigger->Init(_audioManager);
}

void PointerClickTrigger::OnPointerClick(engine::ui::PointerEventData&) {
  // The trigger ignores its event argument, so null is enough.
  if (enabled() && trigger) trigger->OnTrigger(nullptr);
}

}  // namespace GameCore::Audio
