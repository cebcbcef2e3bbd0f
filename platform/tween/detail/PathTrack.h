#pragma once
// A move along a Catmull-Rom path from where the value is when the tween
// starts through the given points; a point equal to the one before it (such
// as a first point where the value already is) is taken once. With
// `relative` the points are offsets from the start.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/detail/TweenTrack.h"

namespace engine::detail {

class PathTrack final : public TweenTrack {
 public:
  PathTrack(std::function<Vector3()> getter, std::function<void(Vector3)> setter, std::vector<Vector3> points,
            int resolution);

  void Capture(bool relative) override;
  void Apply(double progress, Ease ease) override;

 private:
  std::function<Vector3()> getter_;
  std::function<void(Vector3)> setter_;
  std::vector<Vector3> points_;
  int resolution_;
  std::unique_ptr<CatmullRomPath> path_;
};

}  // namespace engine::detail
