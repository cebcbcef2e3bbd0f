/*
 * Plays the trigger's clip through the audio manager, after filling in a missing one.
 */
#include "framework/audio/SoundTrigger.h"

#include "framework/resources/DefaultResources.h"

namespace GameCore::Audio {

void SoundTrigger::OnTrigger(engine::ui::BaseEventData*) {
  if (!clip)
    if (DefaultResources* defaults = DefaultResources::Instance()) {
      const SoundTriggerData& data = defaults->GetSoundData(triggerType);
      // The default clip type replaces the one set on the trigger, so clip and type come from the
      // same entry.
      clipType = data.clipType;
      clip = data.clip;
    }
  if (IAudioManager* audio = _audioManager.Value()) audio->PlayOneShot(clip.get(), clipType);
}

}  // namespace GameCore::Audio
