/*
 * Plays a random clip of the list, filling an empty list from the defaults first.
 */
#include "framework/audio/SoundListTrigger.h"

#include "framework/resources/DefaultResources.h"

namespace GameCore::Audio {

void SoundListTrigger::OnTrigger(engine::ui::BaseEventData*) {
  if (clips.empty())
    if (DefaultResources* defaults = DefaultResources::Instance()) {
      const SoundTriggerData& data = defaults->GetSoundData(triggerType);
      // Even a null default clip makes the list non-empty, so the defaults are read once.
      clips.push_back(data.clip);
      clipType = data.clipType;
    }
  if (IAudioManager* audio = _audioManager.Value()) audio->PlayOneShot(GetClip(), clipType);
}

}  // namespace GameCore::Audio
