#pragma once
// The game clock: the device's local date and time.
#include "framework/registry/IGameManager.h"
#include "platform/engine/time/DateTime.h"

namespace PelluxUtils {

class TimeProvider : public virtual GameCore::IGameManager {
 public:
  engine::DateTime GetTime() const { return engine::DateTime::Now(); }
};

}  // namespace PelluxUtils
