/*
 * Relays the two clicks to their subscribers and plays the same clip for showing and hiding. The
 * default clip is fetched only after an audio manager is found, and without a clip the bar stays
 * silent.
 */
#include "framework/ui/window/WindowBack.h"

#include "framework/ui/window/DefaultClips.h"

namespace GameCore::UI::WindowSystem {

void WindowBack::OnBackClick() {
  if (OnBackClickEvent.HasHandlers()) OnBackClickEvent.Invoke();
}

void WindowBack::OnCloseClick() {
  if (OnCloseClickEvent.HasHandlers()) OnCloseClickEvent.Invoke();
}

void WindowBack::OnEnable() { PlaySound(); }

void WindowBack::OnDisable() { PlaySound(); }

void WindowBack::PlaySound() {
  Audio::IAudioManager* audio = _audioManager.Value();
  if (!audio) return;
  if (!audioClip) audioClip = DefaultClips::OpenWindow();
  if (const engine::AudioClip* clip = audioClip.get()) audio->PlayOneShot(clip, Audio::ClipType::Fx);
}

}  // namespace GameCore::UI::WindowSystem
