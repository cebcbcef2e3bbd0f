#pragma once
// A punch: the value springs out by the punch vector and swings back to where
// it started, in `vibrato` swings per second (at least two), each opposite
// swing `elasticity` (0 to 1) as far as the one before, the strength fading
// linearly. Every swing is eased on its own; the last one ends exactly at the
// start value.
#include <functional>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/tween/detail/TweenTrack.h"

namespace engine::detail {

class PunchTrack final : public TweenTrack {
 public:
  PunchTrack(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, double duration,
             int vibrato, double elasticity);

  void Capture(bool relative) override;
  void Apply(double progress, Ease ease) override;

  // The offsets at the end of each swing and where each swing ends, as a
  // fraction of the whole punch.
  const std::vector<Vector3>& offsets() const { return offsets_; }
  const std::vector<double>& ends() const { return ends_; }

 private:
  std::function<Vector3()> getter_;
  std::function<void(Vector3)> setter_;
  Vector3 start_;
  std::vector<Vector3> offsets_;
  std::vector<double> ends_;
};

}  // namespace engine::detail
