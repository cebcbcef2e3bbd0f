#pragma once
// Shifts its object once, when it wakes, by the offset of the entry with
// the highest aspect ratio strictly below the main camera's (none: no shift).
#include <vector>

#include "hotel/hud/AspectPosition.h"
#include "platform/engine/objects/Behaviour.h"

namespace UI {

class AspectBasePosition : public engine::Behaviour {
 public:
  // Kept sorted by aspect ratio once the component wakes.
  std::vector<AspectPosition> aspectPositions;

  // The offset for a screen of aspect ratio `aspect`.
  engine::Vector3 OffsetFor(float aspect) const;

 protected:
  void Awake() override;
};

}  // namespace UI
