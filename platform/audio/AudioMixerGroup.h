#pragma once
// A named group of a mixer that sources send their sound to.
#include <string>

#include "platform/engine/objects/Object.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public Object {
 public:
  AudioMixerGroup(std::string name, AudioMixer* mixer);

  AudioMixer* audioMixer() const { return mixer_; }

 private:
  AudioMixer* mixer_;
};

}  // namespace engine
