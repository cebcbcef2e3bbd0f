#pragma once
// One win line to draw: the world centres of its cells on reels 0 to 4, the
// chips it won (0 hides the amount label) and the row of its first cell,
// which places the label.
#include <array>

#include "platform/engine/math/Vector3.h"

namespace Tavrin::MiniGames::Slots::Data {

struct WinLineInfo {
  std::array<engine::Vector3, 5> points{};
  int winAmount = 0;
  int startLineHeight = 0;
};

}  // namespace Tavrin::MiniGames::Slots::Data
