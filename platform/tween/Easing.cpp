/*
 * Maps linear progress to eased progress with one closed formula per curve, keeping no state.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

double Easing::Evaluate(Ease ease, double t) {
  // The ends are returned outright, so rounding in the formulas can't leave a tween just short of
  // its end value.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr double pi = std::numbers::pi;
  constexpr double c1 = BackOvershoot;
  constexpr double c3 = c1 + 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // The halves meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::InOutQuart: return t < 0.5 ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4) / 2;
    // c3 - c1 is 1, so the curve ends at 1; at 0.5 it is about -0.088.
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
  }
  return t;
}

}  // namespace engine
