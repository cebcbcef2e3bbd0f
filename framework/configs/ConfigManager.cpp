/*
 * Keeps configurations as text files in the persistent data folder, one per name. Init fills them
 * from a built-in asset, and reading and writing share the same name check and path rule.
 */
#include "framework/configs/ConfigManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/configs/DefaultConfig.h"
#include "framework/resources/ResourceLoadTask.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/DurableFile.h"
#include "platform/engine/core/Exceptions.h"

namespace Managers::Configs {

namespace fs = std::filesystem;

engine::Task<> ConfigManager::Init() {
  DefaultConfig* config = co_await GamesCore::ResourceLoadTask<DefaultConfig>::LoadAsync(_defaultConfigPath);
  // Nothing has been written when this throws, so files from an earlier run are left as they were.
  if (!config) throw engine::NullReferenceException("[ConfigManager] The built-in configuration asset could not be loaded: " + _defaultConfigPath);
  _serverUrl = config->remoteConfigAddress;
  SetLocalConfig(ManifestAlias, config->manifest->text());
  // Each Init writes the built-in texts over local files of the same name.
  for (const engine::TextAsset* text : config->defaultConfigs) SetLocalConfig(text->name(), text->text());
}

// The name becomes part of a path, so separators, ".." and the null character are refused to keep
// the file inside the data folder. "shop" passes, while "../shop" and "a..b" don't.
bool ConfigManager::IsValidName(const std::string& configName) {
  return !configName.empty() && configName.find('/') == std::string::npos &&
         configName.find('\\') == std::string::npos && configName.find("..") == std::string::npos &&
         configName.find('\0') == std::string::npos;
}

std::string ConfigManager::FilePath(const std::string& configName) {
  return (fs::path(engine::Application::persistentDataPath()) / (configName + ConfigExtension)).string();
}

void ConfigManager::SetLocalConfig(const std::string& configName, const std::string& content) {
  if (!IsValidName(configName)) {
    engine::Log::Error("[ConfigManager] Refused configuration name: " + configName);
    return;
  }
  const std::string path = FilePath(configName);
  std::string error;
  // A failed write is logged and not thrown, so Init carries on with the remaining configurations.
  if (!engine::DurableFile::Replace(path, content, &error))
    engine::Log::Error("[ConfigManager] Could not write " + path + ": " + error);
}

std::optional<std::string> ConfigManager::GetLocalConfig(const std::string& configName) const {
  if (!IsValidName(configName)) {
    engine::Log::Error("[ConfigManager] Refused configuration name: " + configName);
    return std::nullopt;
  }
  // Binary mode returns the bytes as stored, without line-ending conversion. An empty file gives
  // an empty string, while nullopt means a refused name or a file that couldn't be opened.
  std::ifstream in(FilePath(configName), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace Managers::Configs
