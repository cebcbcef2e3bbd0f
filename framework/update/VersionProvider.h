#pragma once
#include <memory>

#include "framework/update/AndroidSettings.h"
#include "platform/engine/async/Task.h"

namespace PelluxUtils {

struct VersionProvider {
  // The settings stored on the game server ("ApplicationSetup"/"AndroidSettings",
  // system-owned); null offline, when there is none, or when the read fails.
  static engine::Task<std::shared_ptr<AndroidSettings>> GetSettings();
};

}  // namespace PelluxUtils
