#pragma once
// A pooled sound source, grouped by its clip type ("AudioSource_Fx",
// "AudioSource_Background"). A one-shot returns the source to the pool after
// the clip's length; a source returned earlier has that pending return
// cancelled, so it is never pushed twice or cut short in its next use.
#include "framework/audio/ClipType.h"
#include "framework/pool/ScenePoolObject.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace GameCore::Audio {

class AudioSourcePoolObject : public Pool::ScenePoolObject {
 public:
  static constexpr const char* PushInvokeName = "Push";

  ClipType group = ClipType::Fx;

  std::string Group() const override { return ClipTypeExtensions::PoolKey(group); }

  // The sound source on the same object, fetched on first use.
  engine::AudioSource* AudioSource();

  void PlayOneShot(const engine::AudioClip* clip, engine::AudioMixer* mixer);
  void PlayLoop(const engine::AudioClip* clip, engine::AudioMixer* mixer);
  void PlayPause();
  // Plays again: resumes a paused source, restarts a stopped one, leaves a
  // sounding one alone.
  void PlayUnpause();
  void SetVolume(float value);

  // Silenced and reset (no clip, no mixer, volume 1) before it is put away.
  void OnPush() override;

 private:
  engine::Ref<engine::AudioSource> source;
  GameManagerReference<ISignalSystem> _signalSystem;
};

}  // namespace GameCore::Audio
