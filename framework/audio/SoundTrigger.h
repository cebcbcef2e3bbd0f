#pragma once
// A one-clip sound for a UI event. Without a clip of its own it takes the
// default sound data of its event kind on its first event and keeps it.
#include "framework/audio/IAudioManager.h"
#include "framework/audio/SoundTriggerData.h"
#include "framework/registry/GameManagerReference.h"
#include "platform/ui/events/BaseEventData.h"

namespace GameCore::Audio {

class SoundTrigger : public SoundTriggerData {
 public:
  void Init(IAudioManager* audioManager) { _audioManager.UpdateReference(audioManager); }
  void OnTrigger(engine::ui::BaseEventData* eventData);

 private:
  GameManagerReference<IAudioManager> _audioManager;
};

}  // namespace GameCore::Audio
