/*
 * Stores the group's name and a non-owning pointer to its mixer.
 */
#include "platform/audio/AudioMixerGroup.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixer* mixer) : mixer_(mixer) { SetName(std::move(name)); }

}  // namespace engine
