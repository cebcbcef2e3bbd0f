#pragma once
// Plays a sound drawn from a list for chosen UI events of its object, set up
// like EventTriggerSingleSound.
#include <vector>

#include "framework/audio/IAudioManager.h"
#include "framework/audio/SoundListTrigger.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/EventTrigger.h"

namespace GameCore::Audio {

class EventTriggerRandomSound : public engine::Behaviour {
 public:
  std::vector<SoundListTrigger> triggers;

 protected:
  void Start() override;

 private:
  engine::ui::EventTrigger* BtnTrigger();

  IAudioManager* _audioManager = nullptr;
  engine::Ref<engine::ui::EventTrigger> _btnTrigger;
};

}  // namespace GameCore::Audio
