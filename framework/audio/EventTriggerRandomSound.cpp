/*
 * Start adds one event entry per trigger to the object's event-trigger component, and each entry
 * forwards its event to the trigger that draws and plays a clip.
 */
#include "framework/audio/EventTriggerRandomSound.h"

#include "framework/audio/EventTriggerSingleSound.h"
#include "framework/registry/ManagersHolder.h"
#include "platform/engine/objects/GameObject.h"

namespace GameCore::Audio {

engine::ui::EventTrigger* EventTriggerRandomSound::BtnTrigger() {
  if (!_btnTrigger) _btnTrigger = gameObject()->GetOrAddComponent<engine::ui::EventTrigger>();
  return _btnTrigger.get();
}

void EventTriggerRandomSound::Start() {
  ManagersHolder::TryGetManager(_audioManager, GetManagerFilter::AnyAssignable);
  for (size_t i = 0; i < triggers.size(); ++i) {
    triggers[i].Init(_audioManager);
    BtnTrigger()->triggers().push_back(EventTriggerSingleSound::CreateTrigger(
        triggers[i].triggerType,
        engine::Action<engine::ui::BaseEventData&>::Owned(this, [this, i](engine::ui::BaseEventData& eventData) {
          // The index is captured, not a reference, because the public list may be reallocated or
          // shortened later. If 3 triggers become 2, the entry for index 2 does nothing.
          if (i < triggers.size()) triggers[i].OnTrigger(&eventData);
        })));
  }
}

}  // namespace GameCore::Audio
