#pragma once
// A sound drawn from a list for a UI event. With an empty list it takes the
// default sound data of its event kind on its first event and keeps it.
#include "framework/audio/IAudioManager.h"
#include "framework/audio/SoundListTriggerData.h"
#include "framework/registry/GameManagerReference.h"
#include "platform/ui/events/BaseEventData.h"

namespace GameCore::Audio {

class SoundListTrigger : public SoundListTriggerData {
 public:
  void Init(IAudioManager* audioManager) { _audioManager.UpdateReference(audioManager); }
  void OnTrigger(engine::ui::BaseEventData* eventData);

 private:
  GameManagerReference<IAudioManager> _audioManager;
};

}  // namespace GameCore::Audio
