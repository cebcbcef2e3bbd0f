/*
 * Awake hooks OnClick to the button, if the object has one. The manager is asked for at each
 * click, and without one the click is silent.
 */
#include "framework/audio/SoundButton.h"

#include "platform/engine/objects/GameObject.h"

namespace GameCore::Audio {

void SoundButton::Awake() {
  _audioManager.Value();
  _button = GetComponent<engine::ui::Button>();
  if (engine::ui::Button* button = _button.get()) button->onClick().AddListener(engine::Bind<&SoundButton::OnClick>(this));
}

void SoundButton::OnClick() {
  if (IAudioManager* audio = _audioManager.Value()) audio->PlayOneShot(audioClip.get(), ClipType::Fx);
}

}  // namespace GameCore::Audio
