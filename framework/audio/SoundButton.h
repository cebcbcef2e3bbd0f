#pragma once
// Plays its clip once as an effect on every click of the button on its object.
#include "framework/audio/IAudioManager.h"
#include "framework/registry/GameManagerReference.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"

namespace GameCore::Audio {

class SoundButton : public engine::Behaviour {
 public:
  engine::Ref<const engine::AudioClip> audioClip;

 protected:
  void Awake() override;

 private:
  void OnClick();

  GameManagerReference<IAudioManager> _audioManager;
  engine::Ref<engine::ui::Button> _button;
};

}  // namespace GameCore::Audio
