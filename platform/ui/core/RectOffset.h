/*
 * Keeps whole-number padding for four sides and sums opposite sides; the constructor takes left,
 * right, top, bottom, in that order.
 */
#pragma once
// Padding of a rectangle's four sides.
namespace engine::ui {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;

  constexpr RectOffset() = default;
  constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
  constexpr int horizontal() const { return left + right; }
  constexpr int vertical() const { return top + bottom; }
  constexpr bool operator==(const RectOffset&) const = default;
};

}  // namespace engine::ui
