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

  static std::optional<float> ClipLength(const std::string& path);
  static std::optional<Mixer> FindMixer(const std::string& path);
};

}  // namespace engine
