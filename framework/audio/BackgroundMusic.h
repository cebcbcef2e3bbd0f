#pragma once
// Starts the scene's music one frame after it starts, when an audio manager
// is registered.
#include "platform/audio/AudioClip.h"
#include "platform/engine/async/Routine.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"

namespace GameCore::Audio {

class BackgroundMusic : public engine::Behaviour {
 public:
  engine::Ref<const engine::AudioClip> backgroundClip;

  // The clip set on it, else the default music.
  const engine::AudioClip* BackgroundClip() const;

 protected:
  void Start() override;

 private:
  engine::Routine PlayNextFrame();
};

}  // namespace GameCore::Audio
