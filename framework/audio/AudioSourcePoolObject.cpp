/*
 * Wraps one engine sound source so that it can be pooled: playing sets the clip, mixer output and
 * loop mode, and OnPush undoes that before the source is put away. A one-shot schedules its own
 * return, while a loop stays out until something pushes it.
 */
#include "framework/audio/AudioSourcePoolObject.h"

#include "platform/engine/objects/GameObject.h"

namespace GameCore::Audio {
namespace {

engine::AudioMixerGroup* OutputOf(engine::AudioMixer* mixer) {
  return mixer ? mixer->outputAudioMixerGroup() : nullptr;
}

// Clips are shared read-only assets; the source only keeps a handle to one.
engine::AudioClip* Playable(const engine::AudioClip* clip) { return const_cast<engine::AudioClip*>(clip); }

}  // namespace

engine::AudioSource* AudioSourcePoolObject::AudioSource() {
  if (!source) source = GetComponent<engine::AudioSource>();
  return source.get();
}

void AudioSourcePoolObject::PlayOneShot(const engine::AudioClip* clip, engine::AudioMixer* mixer) {
  engine::AudioSource* audio = AudioSource();
  if (!audio) return;
  audio->SetOutputAudioMixerGroup(OutputOf(mixer));
  audio->PlayOneShot(Playable(clip));
  audio->SetLoop(false);
  // A pending return from an earlier one-shot would fire in the middle of this clip, so it is
  // replaced. A 2-second clip returns after 2 seconds, a null clip after a delay of 0.
  CancelInvoke(PushInvokeName);
  Invoke(PushInvokeName, [this] { Push(); }, clip ? clip->length() : 0.0f);
}

void AudioSourcePoolObject::PlayLoop(const engine::AudioClip* clip, engine::AudioMixer* mixer) {
  engine::AudioSource* audio = AudioSource();
  if (!audio) return;
  audio->SetClip(Playable(clip));
  audio->SetOutputAudioMixerGroup(OutputOf(mixer));
  audio->SetLoop(true);
  audio->Play();
}

void AudioSourcePoolObject::PlayPause() {
  if (engine::AudioSource* audio = AudioSource()) audio->Pause();
}

void AudioSourcePoolObject::PlayUnpause() {
  engine::AudioSource* audio = AudioSource();
  if (!audio) return;
  // A source listed twice is harmless here: the first call starts it, and the second finds it
  // playing and does nothing.
  if (audio->isPaused() || !audio->isPlaying()) audio->Play();
}

void AudioSourcePoolObject::SetVolume(float value) {
  if (engine::AudioSource* audio = AudioSource()) audio->SetVolume(value);
}

// The base class runs last, so the source is already quiet and reset when it is handed back. That
// step runs even when the object has no sound source.
void AudioSourcePoolObject::OnPush() {
  CancelInvoke(PushInvokeName);
  if (engine::AudioSource* audio = AudioSource()) {
    audio->Pause();
    audio->SetClip(nullptr);
    audio->SetOutputAudioMixerGroup(nullptr);
    audio->SetVolume(1);
  }
  ScenePoolObject::OnPush();
}

}  // namespace GameCore::Audio
