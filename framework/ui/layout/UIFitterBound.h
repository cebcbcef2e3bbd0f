#pragma once
// The size of a world object that a UIFitter scales onto a UI rectangle.
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"

namespace GameCore::UI {

class UIFitterBound : public engine::Behaviour {
 public:
  engine::Vector3 bounds;
};

}  // namespace GameCore::UI
