#pragma once
// One neighbour link of a room card: the side it lies on and its room.
#include "hotel/camera/Direction.h"

namespace UI {

struct RoomDirection {
  Direction direction = Direction::Top;
  int roomId = 0;

  template <class V>
  void Fields(V& v) {
    v("direction", direction);
    v("roomId", roomId);
  }
};

}  // namespace UI
