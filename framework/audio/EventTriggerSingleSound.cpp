/*
 * Start hands the audio manager to each trigger and links that trigger to UI events through an
 * entry on the event-trigger component. CreateTrigger is static because EventTriggerRandomSound
 * builds its entries with it too.
 */
#include "framework/audio/EventTriggerSingleSound.h"

#include "framework/registry/ManagersHolder.h"
#include "platform/engine/objects/GameObject.h"

namespace GameCore::Audio {

engine::ui::EventTrigger::Entry EventTriggerSingleSound::CreateTrigger(
    engine::ui::EventTriggerType triggerType, engine::ui::EventTrigger::TriggerEvent::Listener callback) {
  engine::ui::EventTrigger::Entry entry;
  entry.eventID = triggerType;
  entry.callback.AddListener(std::move(callback));
  return entry;
}

engine::ui::EventTrigger* EventTriggerSingleSound::BtnTrigger() {
  if (!_btnTrigger) _btnTrigger = gameObject()->GetOrAddComponent<engine::ui::EventTrigger>();
  return _btnTrigger.get();
}

void EventTriggerSingleSound::Start() {
  ManagersHolder::TryGetManager(_audioManager, GetManagerFilter::AnyAssignable);
  for (size_t i = 0; i < triggers.size(); ++i) {
    triggers[i].Init(_audioManager);
    // Entries are appended, so those already on the component stay, and two triggers of the same
    // event kind both play.
    BtnTrigger()->triggers().push_back(CreateTrigger(
        triggers[i].triggerType,
        engine::Action<engine::ui::BaseEventData&>::Owned(this, [this, i](engine::ui::BaseEventData& eventData) {
          // The list is indexed again at event time, since a captured reference would dangle once
          // the vector reallocates.
          if (i < triggers.size()) triggers[i].OnTrigger(&eventData);
        })));
  }
}

}  // namespace GameCore::Audio
