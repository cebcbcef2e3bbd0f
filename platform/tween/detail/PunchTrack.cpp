/*
 * Turns a punch into a table of swings, each with a target offset and an end fraction, and plays
 * it by interpolating between neighbouring offsets. The constructor fills both tables without
 * needing the start value. Capture stores that value, and Apply adds the current offset to it.
 */
#include "platform/tween/detail/PunchTrack.h"

#include <algorithm>

#include "platform/tween/detail/ValueTrack.h"

namespace engine::detail {
namespace {

Vector3 ClampMagnitude(Vector3 v, double maxLength) {
  const double m = v.magnitude();
  if (m <= maxLength || m == 0) return v;
  return v * static_cast<float>(maxLength / m);
}

}  // namespace

PunchTrack::PunchTrack(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                       double duration, int vibrato, double elasticity)
    : getter_(std::move(getter)), setter_(std::move(setter)) {
  elasticity = std::clamp(elasticity, 0.0, 1.0);
  // A product that is whole up to rounding (10 x 0.3 s) counts as whole.
  const int swings = std::max(2, static_cast<int>(vibrato * duration + 1e-6));
  double strength = punch.magnitude();
  // With 5 swings and a punch of length 10 the decay is 2, so the strengths run 10, 8, 6, 4, and
  // the fifth swing returns to zero.
  const double decay = strength / swings;
  // Swing i lasts in proportion to i + 1.
  const double total = swings * (swings + 1) / 2.0;
  double sum = 0;
  for (int i = 0; i < swings; ++i) {
    sum += i + 1;
    // Three swings give a total of 6 and ends at 1/6, 3/6 and 1; the last is written as 1.0 so
    // rounding can't leave a gap.
    ends_.push_back(i == swings - 1 ? 1.0 : sum / total);
    if (i == swings - 1) {
      offsets_.push_back(Vector3::zero());
    } else if (i == 0) {
      offsets_.push_back(punch);
    } else if (i % 2 == 1) {
      offsets_.push_back(-ClampMagnitude(punch, strength * elasticity));
    } else {
      offsets_.push_back(ClampMagnitude(punch, strength));
    }
    strength -= decay;
  }
}

void PunchTrack::Capture(bool) { start_ = getter_ ? getter_() : Vector3(); }

void PunchTrack::Apply(double progress, Ease ease) {
  if (!setter_) return;
  if (progress >= 1) {
    setter_(start_);
    return;
  }
  size_t i = 0;
  while (i + 1 < ends_.size() && progress >= ends_[i]) ++i;
  const double from = i == 0 ? 0.0 : ends_[i - 1];
  const double span = ends_[i] - from;
  const double local = span > 0 ? (progress - from) / span : 1.0;
  const Vector3 previous = i == 0 ? Vector3::zero() : offsets_[i - 1];
  const Vector3 offset = LerpValue(previous, offsets_[i], Easing::Evaluate(ease, local));
  setter_(start_ + offset);
}

}  // namespace engine::detail
