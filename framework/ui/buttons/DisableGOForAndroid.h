#pragma once
// A placeholder that does nothing on this platform.
#include "platform/engine/objects/Behaviour.h"

namespace GameCore::UI {

class DisableGOForAndroid : public engine::Behaviour {
 protected:
  void Start() override {}
};

}  // namespace GameCore::UI
