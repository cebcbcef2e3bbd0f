/*
 * Builds, combines and applies rotations held as quaternions. Euler and eulerAngles must agree on
 * the order z, x, y, so a change to one needs the matching change in the other. Slerp and the
 * vector product rely on unit quaternions and do not normalize their inputs.
 */
#include "platform/engine/math/Quaternion.h"

#include <cmath>

#include "platform/engine/math/Mathf.h"

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
  const float cx = std::cos(hx), sx = std::sin(hx);
  const float cy = std::cos(hy), sy = std::sin(hy);
  const float cz = std::cos(hz), sz = std::sin(hz);
  // q = qy * qx * qz
  return Quaternion(cy * sx * cz + sy * cx * sz,
                    sy * cx * cz - cy * sx * sz,
                    cy * cx * sz - sy * sx * cz,
                    cy * cx * cz + sy * sx * sz);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  const float h = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  // A near-zero length has no direction to keep, so identity stands in for a division by almost
  // zero.
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // Near d = 1 the sine below approaches 0 and the weights approach 0/0, so close rotations are
  // blended linearly and renormalized.
  if (d > 0.9995f) {
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t).normalized();
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): rotation order z, x, y.
  const float sinX = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // With x at plus or minus 90 degrees, y and z turn about the same axis and only their
  // combination can be recovered. It all goes into y: Euler(90, 50, 20) reads back as about (90,
  // 30, 0). The branch also keeps asin from getting a value that rounding pushed past 1.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * Mathf::Rad2Deg;
    ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
  }
  // fmod keeps the sign, so -30 becomes 330. Values within 1e-4 below 360 become 0, so that a tiny
  // negative rounding error does not read as almost a full turn.
  auto wrap = [](float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0;
    return a;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

// The right operand's rotation acts first, so order matters.
Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x,
          w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expanded form of q * v * inverse(q) for a unit q. A turn of 90 degrees about y takes (0, 0, 1)
// to (1, 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 u(x, y, z);
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

}  // namespace engine
