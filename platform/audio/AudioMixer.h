#pragma once
// A mixer: named groups (the first is its master group, where sources routed
// to the mixer go) and exposed parameters such as volumes in decibels.
// Mixers come from the "mixers" of resources/Data/Clips.json, by path:
//   { "mixers": { "Audio/FxMixer": { "groups": ["Master"],
//                                    "parameters": { "FxVolume": 0 } } } }
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/engine/objects/Object.h"

namespace engine {

class AudioMixer : public Object {
 public:
  AudioMixer(std::string name, const std::vector<std::string>& groups,
             std::map<std::string, float> parameters = {});

  static std::shared_ptr<AudioMixer> LoadResource(const std::string& path);

  // The group that sources routed to this mixer play through: its master group.
  AudioMixerGroup* outputAudioMixerGroup() const { return groups_.front().get(); }
  // Groups whose name starts with `subPath` ("" gives all, "Master" the master).
  std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& subPath) const;

  // Exposed parameters: false when the mixer has no such parameter.
  bool SetFloat(const std::string& name, float value);
  bool GetFloat(const std::string& name, float& value) const;
  bool ClearFloat(const std::string& name);

 private:
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, float> defaults_;
  std::map<std::string, float> values_;
};

}  // namespace engine
