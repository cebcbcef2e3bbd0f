#pragma once
// The forced-update check, the last step of start-up: a production version
// above the app's opens "UpdateRequiredPopUp" and stops loading there. The
// version last seen above the app's is remembered in the preference
// "ProductionVersion", so an offline start still refuses an outdated app.
#include "platform/engine/core/Delegate.h"

namespace Managers {

struct ApplicationUpdatesManager {
  static constexpr const char* ProductionVersionKey = "ProductionVersion";

  // Fire and forget; `callback` continues the start-up.
  static void CheckForUpdate(engine::Action<> callback);
  // The app's version read as one decimal number; infinity when it is not one.
  static float AppVersion();
};

}  // namespace Managers
