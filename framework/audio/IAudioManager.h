#pragma once
#include "framework/audio/ClipType.h"
#include "framework/registry/IGameManager.h"

namespace engine {
class AudioClip;
}

namespace GameCore::Audio {

// All sound goes through the audio manager: effects once on pooled sources,
// the music looping on one source.
class IAudioManager : public virtual IGameManager {
 public:
  virtual void PlayLoop(const engine::AudioClip* audioClip, ClipType clipType) = 0;
  virtual void PlayOneShot(const engine::AudioClip* audioClip, ClipType clipType) = 0;
  virtual void PlayBackground(const engine::AudioClip* audioClip) = 0;
};

}  // namespace GameCore::Audio
