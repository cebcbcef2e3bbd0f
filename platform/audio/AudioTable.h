#pragma once
// The clip and mixer table of resources/Data/Clips.json, read by the audio
// assets when they load.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioTable {
 public:
  struct Mixer {
    std::string name;
    std::vector<std::string> groups;  // the master group first
    std::vector<std::pair<std::string, float>> parameters;
  };

  struct Clip {
    float length = 0;   // seconds
    std::string label;  // the term of what is heard, or empty
  };

  // A clip by path: its length alone ("Audio/Click": 0.25), or its length
  // and what is heard ("Audio/Click": { "length": 0.25, "label": "Sounds/CLICK" }).
  static std::optional<Clip> FindClip(const std::string& path);
  static std::optional<Mixer> FindMixer(const std::string& path);
};

}  // namespace engine
