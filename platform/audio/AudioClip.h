#pragma once
// A sound clip as a named length: no samples. Clips come from the table
// resources/Data/Clips.json, loaded by path with Resources::Load<AudioClip>:
//   { "clips": { "Audio/Click": 0.25, "Audio/Music/Hotel": 95.0 } }
// The clip's name is the last part of its path.
#include <memory>
#include <string>

#include "platform/engine/objects/Object.h"

namespace engine {

class AudioClip : public Object {
 public:
  AudioClip(std::string name, float length);

  static std::shared_ptr<AudioClip> LoadResource(const std::string& path);

  // Seconds.
  float length() const { return length_; }

 private:
  float length_;
};

}  // namespace engine
