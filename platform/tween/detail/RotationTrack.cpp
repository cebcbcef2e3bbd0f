#include "platform/tween/detail/RotationTrack.h"

#include <cmath>

namespace engine::detail {

RotationTrack::RotationTrack(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                             Vector3 endEuler, RotateMode mode)
    : getter_(std::move(getter)), setter_(std::move(setter)), end_(endEuler), mode_(mode) {}

void RotationTrack::Capture(bool relative) {
  start_ = getter_ ? getter_().eulerAngles() : Vector3();
  if (relative) {
    change_ = end_;
    end_ = start_ + end_;
  } else if (mode_ == RotateMode::Fast) {
    // The start reads 0 to 360; an end above 360 counts modulo 360. A
    // difference of more than half a turn is turned the other way round once.
    auto fold = [](float start, float end) {
      if (end > 360) end = std::fmod(end, 360.0f);
      float change = end - start;
      if (std::fabs(change) > 180) change = change > 0 ? change - 360 : change + 360;
      return change;
    };
    change_ = {fold(start_.x, end_.x), fold(start_.y, end_.y), fold(start_.z, end_.z)};
  } else {
    change_ = end_ - start_;
  }
}

void RotationTrack::Apply(double progress, Ease ease) {
  if (!setter_) return;
  const double e = Easing::Evaluate(ease, progress);
  if (e == 1) {
    // The end is set exactly to the angles asked for.
    setter_(Quaternion::Euler(end_));
    return;
  }
  auto angle = [e](float start, float change) { return static_cast<float>(start + change * e); };
  setter_(Quaternion::Euler(angle(start_.x, change_.x), angle(start_.y, change_.y), angle(start_.z, change_.z)));
}

}  // namespace engine::detail
