#pragma once

namespace UI {

// A side of a room card, as the zoomed camera moves between cards.
enum class Direction : int { Top = 0, Bottom = 1, Left = 2, Right = 3 };

}  // namespace UI
