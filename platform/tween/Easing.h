#pragma once
// Easing curves of the tweening library. Tweens ease with OutQuad unless told
// otherwise (Tweens::DefaultEase); sequences run their own timeline linearly.
namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InOutQuart,
  InBack,   // pulls back first, overshoot 1.70158
  OutBack,  // overshoots the end, overshoot 1.70158
};

class Easing {
 public:
  static constexpr double BackOvershoot = 1.70158;

  // The eased progress for a progress `t` in [0, 1]. Exactly 0 at or below 0
  // and exactly 1 at or above 1; the back curves leave [0, 1] in between.
  static double Evaluate(Ease ease, double t);
};

}  // namespace engine
