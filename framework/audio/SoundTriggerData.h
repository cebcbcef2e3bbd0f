#pragma once
// A trigger with one clip.
#include "framework/audio/TriggerData.h"
#include "platform/engine/objects/Object.h"

namespace GameCore::Audio {

class SoundTriggerData : public TriggerData {
 public:
  engine::Ref<const engine::AudioClip> clip;

  const engine::AudioClip* GetClip() const override { return clip.get(); }
};

}  // namespace GameCore::Audio
