/*
 * Draws by index; Range must exclude its upper bound, so 3 clips give 0, 1 or 2.
 */
#include "framework/audio/SoundListTriggerData.h"

#include "platform/engine/core/Random.h"

namespace GameCore::Audio {

const engine::AudioClip* SoundListTriggerData::GetClip() const {
  if (clips.empty()) return nullptr;
  return clips[engine::Random::Range(0, static_cast<int>(clips.size()))].get();
}

}  // namespace GameCore::Audio
