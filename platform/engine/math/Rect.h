/*
 * Keeps a rectangle as its minimum corner plus a size and derives the other edges, the corners and
 * the centre on demand, so changing x or y moves the whole rectangle without resizing it.
 */
#pragma once
#include <string>

#include "platform/engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle: x and y of its minimum corner, width and height.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  // Turns edges into a size by subtraction: edges 1, 2, 4, 6 give width 3 and height 4. Edges
  // passed in reverse are not swapped; the size goes negative and Contains then holds for no
  // point.
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  void SetCenter(Vector2 c) { x = c.x - width / 2; y = c.y - height / 2; }

  // Inclusive of the minimum edges, exclusive of the maximum ones.
  constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  // Strict comparisons, so rectangles that only share an edge, such as x from 0 to 2 and from 2 to
  // 4, do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  constexpr bool operator==(const Rect& o) const = default;

  std::string ToString() const;
};

}  // namespace engine
