/*
 * Builds a table of running lengths along the curve, then uses it to turn a fraction of the
 * distance into a curve parameter. The constructor fills the table once by sampling SegmentPoint;
 * Evaluate searches it and calls SegmentPoint again with the segment and parameter found.
 */
#include "platform/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int resolution)
    : points_(std::move(points)), resolution_(std::max(1, resolution)) {
  if (points_.size() < 2) return;
  const int segments = static_cast<int>(points_.size()) - 1;
  // One entry per sample plus the leading 0: 3 points at resolution 10 give 21.
  lengths_.reserve(static_cast<size_t>(segments * resolution_ + 1));
  lengths_.push_back(0);
  Vector3 previous = points_.front();
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= resolution_; ++k) {
      const Vector3 p = SegmentPoint(s, static_cast<double>(k) / resolution_);
      lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
      previous = p;
    }
  }
}

// Needs at least two points. With 0 and 3 as the first two values of an axis, index -1 gives -3.
Vector3 CatmullRomPath::Control(int index) const {
  const int last = static_cast<int>(points_.size()) - 1;
  if (index < 0) return points_[0] * 2.0f - points_[1];
  if (index > last) return points_[last] * 2.0f - points_[last - 1];
  return points_[index];
}

Vector3 CatmullRomPath::SegmentPoint(int segment, double t) const {
  const Vector3 p0 = Control(segment - 1), p1 = Control(segment), p2 = Control(segment + 1),
                p3 = Control(segment + 2);
  // Returning the points themselves keeps the segment ends free of rounding.
  if (t <= 0) return p1;
  if (t >= 1) return p2;
  const double t2 = t * t, t3 = t2 * t;
  auto axis = [&](float a, float b, float c, float d) {
    return static_cast<float>(0.5 * (2.0 * b + (-a + c) * t + (2.0 * a - 5.0 * b + 4.0 * c - d) * t2 +
                                      (-a + 3.0 * b - 3.0 * c + d) * t3));
  };
  return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

Vector3 CatmullRomPath::Evaluate(double fraction) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || fraction <= 0) return points_.front();
  if (fraction >= 1) return points_.back();
  const double total = length();
  if (total <= 0) return points_.front();
  const double distance = fraction * total;
  // First sample at or beyond the distance.
  const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), distance);
  const size_t k = std::max<size_t>(1, static_cast<size_t>(it - lengths_.begin()));
  const double before = lengths_[k - 1], after = lengths_[k];
  // Repeated points add no length; the test avoids dividing by zero.
  const double within = after > before ? (distance - before) / (after - before) : 0;
  const double sample = static_cast<double>(k - 1) + within;
  // At resolution 10, sample 12.5 is segment 1 at parameter 0.25. The cap turns the very last
  // sample into parameter 1 of the last segment instead of the start of one past the end.
  const int segment = std::min(static_cast<int>(sample / resolution_), static_cast<int>(points_.size()) - 2);
  return SegmentPoint(segment, sample / resolution_ - segment);
}

}  // namespace engine
