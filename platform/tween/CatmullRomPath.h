#pragma once
// A Catmull-Rom curve through points in 3D, walked at even speed: each segment
// between two points is measured with `resolution` samples, and a fraction of
// the way is that fraction of the measured length (between two samples the
// curve's parameter is interpolated, so the speed is even to within a few
// percent). The curve passes through every
// point; at each end it leaves and arrives along the line to its neighbour
// (the end points are mirrored to give the outer tangents).
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace engine {

class CatmullRomPath {
 public:
  static constexpr int DefaultResolution = 10;

  explicit CatmullRomPath(std::vector<Vector3> points, int resolution = DefaultResolution);

  // The point `fraction` (0 to 1) of the length along the curve: exactly the
  // first point at 0 and the last one at 1.
  Vector3 Evaluate(double fraction) const;
  // The point at parameter `t` (0 to 1) of segment `segment`.
  Vector3 SegmentPoint(int segment, double t) const;
  double length() const { return lengths_.empty() ? 0 : lengths_.back(); }
  const std::vector<Vector3>& points() const { return points_; }

 private:
  Vector3 Control(int index) const;

  std::vector<Vector3> points_;
  int resolution_;
  std::vector<double> lengths_;  // measured length at each sample, from 0
};

}  // namespace engine
