#pragma once
// A rotation to Euler angles, interpolated angle by angle from the Euler
// angles the rotation has when the tween starts.
#include <functional>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/detail/TweenTrack.h"

namespace engine::detail {

class RotationTrack final : public TweenTrack {
 public:
  RotationTrack(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler,
                RotateMode mode);

  void Capture(bool relative) override;
  void Apply(double progress, Ease ease) override;

 private:
  std::function<Quaternion()> getter_;
  std::function<void(Quaternion)> setter_;
  Vector3 end_;
  RotateMode mode_;
  Vector3 start_;
  Vector3 change_;
};

}  // namespace engine::detail
