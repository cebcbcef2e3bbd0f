#pragma once
// The chase lights around the wheel: every frame the wheel's turn, in
// segments of segmentLength degrees counted up from 0, decides which half of
// the bulbs is lit: the odd ones (0-based, in list order) on an even segment,
// the even ones on an odd segment.
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"
#include "platform/ui/graphics/Image.h"

namespace UI::Windows::Wheel {

class LightbulbController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ui::Image>> lightbulbs;
  float segmentLength = 30;
  engine::Ref<engine::Transform> target;

 protected:
  void Update() override;
};

}  // namespace UI::Windows::Wheel
