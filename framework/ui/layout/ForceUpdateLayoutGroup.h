#pragma once
// Rebuilds the layout of its own rectangle at once when it starts.
#include "platform/engine/objects/Behaviour.h"

namespace GameCore::UI {

class ForceUpdateLayoutGroup : public engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace GameCore::UI
