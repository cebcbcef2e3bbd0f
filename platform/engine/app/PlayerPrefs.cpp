/*
 * Holds typed preferences in a map in memory and stores them as JSON. Each access goes through
 * Values(), which loads the file on first use and again when the data folder has changed. Setters
 * and deletions touch only the map until Save writes it out, so Save must come before a change of
 * folder or a Reset if the changes are to last.
 */
#include "platform/engine/app/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <variant>

#include "platform/engine/app/Application.h"
#include "platform/engine/app/DurableFile.h"
#include "platform/engine/core/Log.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct PrefsState {
  // No value means nothing was loaded yet; an empty map means loaded, with no preferences.
  std::optional<std::map<std::string, Value>> values;
  std::string loadedFrom;
};

PrefsState& S() {
  static PrefsState state;
  return state;
}

std::filesystem::path FilePath() { return std::filesystem::path(Application::persistentDataPath()) / "prefs.json"; }

std::map<std::string, Value>& Values() {
  auto& s = S();
  const std::string path = FilePath().string();
  if (s.values && s.loadedFrom == path) return *s.values;
  // Set before the file is opened, so a missing file counts as loaded and empty and is not tried
  // again at the next access.
  s.values.emplace();
  s.loadedFrom = path;
  std::ifstream in(path);
  if (!in) return *s.values;
  try {
    const auto json = nlohmann::json::parse(in);
    for (const auto& [key, entry] : json.items()) {
      // An entry looks like {"type": "float", "value": 0.5}. One with an unknown type is skipped,
      // so the next Save leaves it out.
      const std::string type = entry.value("type", "");
      if (type == "int") (*s.values)[key] = entry.at("value").get<int>();
      else if (type == "float") (*s.values)[key] = entry.at("value").get<float>();
      else if (type == "string") (*s.values)[key] = entry.at("value").get<std::string>();
    }
  } catch (const std::exception& e) {
    Log::Warning(std::string("Preferences could not be read: ") + e.what());
    // All or nothing: entries read before the error are dropped too.
    s.values->clear();
  }
  return *s.values;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  auto& v = Values();
  auto it = v.find(key);
  if (it == v.end()) return defaultValue;
  // Types are not converted: after SetFloat on a key, GetInt on it returns the default.
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Values()[key] = value; }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  auto& v = Values();
  auto it = v.find(key);
  if (it == v.end()) return defaultValue;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) { Values()[key] = value; }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto& v = Values();
  auto it = v.find(key);
  if (it == v.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Values()[key] = value; }
bool PlayerPrefs::HasKey(const std::string& key) { return Values().count(key) > 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { Values().erase(key); }
void PlayerPrefs::DeleteAll() { Values().clear(); }

void PlayerPrefs::Save() {
  // Made an object explicitly, so that no preferences give "{}" and not "null".
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : Values()) {
    if (auto* i = std::get_if<int>(&value)) json[key] = {{"type", "int"}, {"value", *i}};
    else if (auto* f = std::get_if<float>(&value)) json[key] = {{"type", "float"}, {"value", *f}};
    else json[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
  }
  std::string error;
  // On failure the map keeps its values, so a later Save can try again.
  if (!DurableFile::Replace(FilePath().string(), json.dump(2), &error))
    Log::Warning("Preferences could not be written: " + error);
}

void PlayerPrefs::Reset() { S() = PrefsState{}; }

}  // namespace engine
