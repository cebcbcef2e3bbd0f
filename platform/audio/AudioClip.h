#pragma once
// A sound clip as a named length: no samples. Clips come from the table
// resources/Data/Clips.json, loaded by path with Resources::Load<AudioClip>:
//   { "clips": { "Audio/Click": 0.25,
//                "Audio/Music/Hotel": { "length": 95.0, "label": "Sounds/HOTEL_MUSIC" } } }
// The clip's name is the last part of its path; its label, the term of
// what a person hears ("a click"), for those who read the screen.
#include <memory>
#include <string>

#include "platform/engine/objects/Object.h"

namespace engine {

class AudioClip : public Object {
 public:
  AudioClip(std::string name, float length, std::string label = {});

  static std::shared_ptr<AudioClip> LoadResource(const std::string& path);

  // Seconds.
  float length() const { return length_; }
  const std::string& label() const { return label_; }

 private:
  float length_;
  std::string label_;
};

}  // namespace engine
