#pragma once
// Flies a copy of an icon along a curve: from a start position through a
// point between the straight middle and (target x, start y), to the target.
#include <string>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/graphics/Image.h"

namespace UI::Puzzles {

class FlyThrough : public engine::Behaviour {
 public:
  static constexpr float Delay = 0.1f;

  // Template path of the flying copy (an image).
  std::string tile = "Prefabs/UI/Chest/FlyTile";
  float time = 0.6f;
  engine::Ease easeType = engine::Ease::InOutSine;
  float slopeNormalizedPosition = 0.5f;
  float slopeLerp = 0.5f;

  // The middle point of the curve from `start` to `end`.
  engine::Vector3 MiddlePoint(engine::Vector3 start, engine::Vector3 end) const;
  // The copy's flight; the copy destroys itself at the end. An empty
  // sequence when there is no tile template or target.
  engine::Sequence FlyPuzzle(engine::Vector3 start, engine::Transform* endTransform, engine::Sprite* sprite);
};

}  // namespace UI::Puzzles
