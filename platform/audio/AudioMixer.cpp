/*
 * Builds mixers from their table entries and answers queries on their groups and parameters.
 * LoadResource turns an AudioTable entry into a mixer that owns its groups, each of which points
 * back to it. Current parameter values sit beside a copy of the starting ones, from which
 * ClearFloat restores them.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioTable.h"

namespace engine {

// defaults_ is declared before values_, so it copies the map before values_ moves from it.
AudioMixer::AudioMixer(std::string name, const std::vector<std::string>& groups,
                       std::map<std::string, float> parameters)
    : defaults_(parameters), values_(std::move(parameters)) {
  SetName(std::move(name));
  for (const std::string& group : groups) groups_.push_back(std::make_unique<AudioMixerGroup>(group, this));
  // outputAudioMixerGroup reads the front group, so the list must hold at least one.
  if (groups_.empty()) groups_.push_back(std::make_unique<AudioMixerGroup>("Master", this));
}

std::shared_ptr<AudioMixer> AudioMixer::LoadResource(const std::string& path) {
  auto entry = AudioTable::FindMixer(path);
  if (!entry) return nullptr;
  std::map<std::string, float> parameters(entry->parameters.begin(), entry->parameters.end());
  return std::make_shared<AudioMixer>(entry->name, entry->groups, std::move(parameters));
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
  std::vector<AudioMixerGroup*> out;
  for (const auto& group : groups_)
    if (group->name().compare(0, subPath.size(), subPath) == 0) out.push_back(group.get());
  return out;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  it->second = value;
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  value = it->second;
  return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  // Both maps keep the same keys, since no method adds one.
  it->second = defaults_[name];
  return true;
}

}  // namespace engine
