#pragma once
// A trigger with several clips, one of which is drawn at random each time.
#include <vector>

#include "framework/audio/TriggerData.h"
#include "platform/engine/objects/Object.h"

namespace GameCore::Audio {

class SoundListTriggerData : public TriggerData {
 public:
  std::vector<engine::Ref<const engine::AudioClip>> clips;

  // A uniformly random clip of the list; none when it is empty.
  const engine::AudioClip* GetClip() const override;
};

}  // namespace GameCore::Audio
