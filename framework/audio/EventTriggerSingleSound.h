#pragma once
// Plays a sound for chosen UI events of its object: when it starts, each
// trigger gets the audio manager and an entry of the object's event-trigger
// component for its event kind (the component is added when missing).
#include <vector>

#include "framework/audio/IAudioManager.h"
#include "framework/audio/SoundTrigger.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/EventTrigger.h"

namespace GameCore::Audio {

class EventTriggerSingleSound : public engine::Behaviour {
 public:
  std::vector<SoundTrigger> triggers;

  // An event-trigger entry for `triggerType` that runs `callback`.
  static engine::ui::EventTrigger::Entry CreateTrigger(engine::ui::EventTriggerType triggerType,
                                                       engine::ui::EventTrigger::TriggerEvent::Listener callback);

 protected:
  void Start() override;

 private:
  engine::ui::EventTrigger* BtnTrigger();

  IAudioManager* _audioManager = nullptr;
  engine::Ref<engine::ui::EventTrigger> _btnTrigger;
};

}  // namespace GameCore::Audio
