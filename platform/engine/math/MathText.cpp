// Text forms of the math types, in the engine's "(x, y)" style with two decimals.
#include <cmath>
#include <cstdio>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Rect.h"

namespace engine {
namespace {
// Join({1, 2.5f}) gives "(1.00, 2.50)"; an empty list gives "()".
std::string Join(std::initializer_list<float> values) {
  std::string out = "(";
  bool first = true;
  char buffer[32];
  for (float v : values) {
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    if (!first) out += ", ";
    out += buffer;
    first = false;
  }
  return out + ")";
}
}  // namespace

std::string Vector2::ToString() const { return Join({x, y}); }
std::string Vector3::ToString() const { return Join({x, y, z}); }
std::string Quaternion::ToString() const { return Join({x, y, z, w}); }
std::string Color::ToString() const { return "RGBA" + Join({r, g, b, a}); }
std::string Rect::ToString() const { return Join({x, y, width, height}); }

// Equal means a squared distance over the four channels below 1e-10, a distance of about 1e-5. One
// step of 1/255 in a single channel, about 0.0039, is already a difference. The relation is not
// transitive, so it does not suit hash keys, and a NaN channel equals nothing.
bool Color::operator==(const Color& o) const {
  const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace engine
