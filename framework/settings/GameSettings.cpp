/*
 * Builds one shared settings object on first use by laying the JSON of a built-in text resource
 * over the defaults.
 */
#include "framework/settings/GameSettings.h"

#include <optional>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/serial/json/JsonUtility.h"

namespace GameCore {
namespace {

std::optional<GameSettings>& Cached() {
  static std::optional<GameSettings> settings;
  return settings;
}

}  // namespace

const GameSettings& GameSettings::Current() {
  auto& cached = Cached();
  if (!cached) {
    // Filled before the read, so a missing resource or a failed parse is cached too and not tried
    // again until Reload.
    cached.emplace();
    if (const auto* text = engine::Resources::Load<engine::TextAsset>("Settings")) {
      try {
        serial::JsonUtility::FromJsonOverwrite(text->text(), *cached);
      } catch (const std::exception&) {
        // The message could quote the file; the defaults stand.
        engine::Log::Error("The built-in settings could not be read; the defaults are used.");
      }
    }
  }
  return *cached;
}

// A reference obtained from Current before this call must not be used after it.
void GameSettings::Reload() { Cached().reset(); }

}  // namespace GameCore
