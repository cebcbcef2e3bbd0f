/*
 * Turns one JSON text asset into a DefaultConfig, replacing the resource paths inside it with
 * loaded text assets. A missing manifest or a single missing text fails the whole load with null,
 * so no partly filled list is returned. The server address may be absent, as may the
 * "defaultConfigs" array, which then leaves an empty list.
 */
#include "framework/configs/DefaultConfig.h"

#include "platform/engine/core/Log.h"
#include "platform/serial/json/JsonValue.h"

namespace Managers::Configs {

std::shared_ptr<DefaultConfig> DefaultConfig::LoadResource(const std::string& path) {
  const engine::TextAsset* description = engine::Resources::Load<engine::TextAsset>(path);
  if (!description) return nullptr;
  try {
    const serial::JsonValue json = serial::JsonValue::Parse(description->text());
    auto config = std::make_shared<DefaultConfig>();
    config->SetName(description->name());
    if (const auto* address = json.Find("remoteConfigAddress"); address && address->IsString())
      config->remoteConfigAddress = address->AsString();
    if (const auto* manifest = json.Find("manifest"); manifest && manifest->IsString())
      config->manifest = engine::Resources::Load<engine::TextAsset>(manifest->AsString());
    // Covers both a "manifest" key that is absent or not a string and a path that loads nothing.
    if (!config->manifest) return nullptr;
    if (const auto* texts = json.Find("defaultConfigs"); texts && texts->IsArray())
      for (const auto& item : texts->items()) {
        // An item that is not a string counts as missing; it is logged through Dump because it has
        // no path to show.
        const engine::TextAsset* text = item.IsString() ? engine::Resources::Load<engine::TextAsset>(item.AsString()) : nullptr;
        if (!text) {
          engine::Log::Error("Built-in configuration text missing: " + (item.IsString() ? item.AsString() : item.Dump()));
          return nullptr;
        }
        config->defaultConfigs.push_back(text);
      }
    return config;
  } catch (const std::exception& e) {
    engine::Log::Error("Built-in configuration asset unreadable: " + std::string(e.what()));
    return nullptr;
  }
}

}  // namespace Managers::Configs
