#pragma once
// The configuration store. At every start Init writes the built-in texts as
// files into the data folder ("<name>.json" and the "manifest"); every lookup
// reads the file again and builds a new record (no cache). A name that could
// leave the folder (a path separator, "..") is refused.
#include <memory>
#include <optional>
#include <string>

#include "framework/registry/IGameManager.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/core/Log.h"
#include "platform/serial/json/JsonUtility.h"

namespace Managers::Configs {

class ConfigManager : public virtual GameCore::IGameManager {
 public:
  static constexpr const char* ManifestAlias = "manifest";
  static constexpr const char* ConfigExtension = ".json";

  explicit ConfigManager(std::string defaultConfigPath) : _defaultConfigPath(std::move(defaultConfigPath)) {}

  // Fails (throws) when the built-in asset cannot be loaded.
  engine::Task<> Init();

  void SetLocalConfig(const std::string& configName, const std::string& content);
  // The file's whole text, or none when there is no such file.
  std::optional<std::string> GetLocalConfig(const std::string& configName) const;

  // A new record from the named file; null for a missing or empty file and,
  // logged, for a malformed one.
  template <class T>
  std::shared_ptr<T> TryGetConfig(const std::string& configName) const {
    const std::optional<std::string> text = GetLocalConfig(configName);
    if (!text || text->empty()) return nullptr;
    try {
      return std::make_shared<T>(serial::JsonUtility::FromJson<T>(*text));
    } catch (const std::exception& e) {
      engine::Log::Error("[ConfigManager] " + configName + ": " + e.what());
      return nullptr;
    }
  }

  const std::string& serverUrl() const { return _serverUrl; }
  static bool IsValidName(const std::string& configName);

 private:
  static std::string FilePath(const std::string& configName);

  std::string _defaultConfigPath;
  std::string _serverUrl;
};

}  // namespace Managers::Configs
