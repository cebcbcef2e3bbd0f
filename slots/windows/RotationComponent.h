#pragma once
// Turns its object by `speed` degrees about its own z axis every frame (a
// step per frame, not scaled by the frame time).
#include "platform/engine/objects/Behaviour.h"

namespace UI::Windows {

class RotationComponent : public engine::Behaviour {
 public:
  float speed = 1.0f;

 protected:
  void Update() override;
};

}  // namespace UI::Windows
