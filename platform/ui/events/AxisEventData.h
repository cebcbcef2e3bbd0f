#pragma once
// A move between selectables (arrow keys, a pad).
#include "platform/engine/math/Vector2.h"
#include "platform/ui/events/BaseEventData.h"

namespace engine::ui {

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class AxisEventData : public BaseEventData {
 public:
  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine::ui
