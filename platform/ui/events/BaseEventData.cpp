/*
 * Looks up the event system's selection at each call, storing none.
 */
#include "platform/ui/events/BaseEventData.h"

#include "platform/ui/events/EventSystem.h"

namespace engine::ui {

GameObject* BaseEventData::selectedObject() const { return EventSystem::currentSelectedGameObject(); }

}  // namespace engine::ui
