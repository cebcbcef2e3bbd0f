/*
 * Looks up clips and mixers by path in a JSON table. Each lookup loads and parses the table anew
 * through ReadTable, then checks the type of every value before reading it. A missing table,
 * section or path gives nullopt, and so does an entry of the wrong shape.
 */
#include "platform/audio/AudioTable.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

namespace engine {
namespace {

constexpr const char* TablePath = "Data/Clips";

std::optional<nlohmann::json> ReadTable() {
  const TextAsset* table = Resources::Load<TextAsset>(TablePath);
  // A missing table is passed over silently; only text that does not parse is logged.
  if (!table) return std::nullopt;
  try {
    return nlohmann::json::parse(table->text());
  } catch (const nlohmann::json::exception& e) {
    Log::Error(std::string("The clip table is unreadable: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace

std::optional<AudioTable::Clip> AudioTable::FindClip(const std::string& path) {
  auto root = ReadTable();
  if (!root) return std::nullopt;
  auto clips = root->find("clips");
  if (clips == root->end() || !clips->is_object()) return std::nullopt;
  auto clip = clips->find(path);
  if (clip == clips->end()) return std::nullopt;
  // The short form gives only a length, so the label stays empty.
  if (clip->is_number()) return Clip{clip->get<float>(), {}};
  if (!clip->is_object()) return std::nullopt;
  auto length = clip->find("length");
  // An object entry must have a numeric length, while a label that is absent or not a string is
  // simply left empty.
  if (length == clip->end() || !length->is_number()) return std::nullopt;
  Clip found{length->get<float>(), {}};
  if (auto label = clip->find("label"); label != clip->end() && label->is_string()) found.label = label->get<std::string>();
  return found;
}

std::optional<AudioTable::Mixer> AudioTable::FindMixer(const std::string& path) {
  auto root = ReadTable();
  if (!root) return std::nullopt;
  auto mixers = root->find("mixers");
  if (mixers == root->end() || !mixers->is_object()) return std::nullopt;
  auto entry = mixers->find(path);
  if (entry == mixers->end() || !entry->is_object()) return std::nullopt;
  Mixer mixer;
  const size_t slash = path.find_last_of('/');
  // The name is the part after the last slash: "Audio/FxMixer" gives "FxMixer", and a path without
  // a slash is used whole.
  mixer.name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (auto groups = entry->find("groups"); groups != entry->end() && groups->is_array())
    for (const auto& g : *groups)
      if (g.is_string()) mixer.groups.push_back(g.get<std::string>());
  // Covers an absent list as well as one whose elements were all skipped for not being strings.
  if (mixer.groups.empty()) mixer.groups.push_back("Master");
  if (auto parameters = entry->find("parameters"); parameters != entry->end() && parameters->is_object())
    for (auto it = parameters->begin(); it != parameters->end(); ++it)
      if (it->is_number()) mixer.parameters.emplace_back(it.key(), it->get<float>());
  return mixer;
}

}  // namespace engine
