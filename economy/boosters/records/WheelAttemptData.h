#pragma once
// The wheel's stored video spins, kept in the key-value store under
// "WheelCountdown" and changed in place. Saved as the window's nested class
// "UI.Windows.Wheel.WheelWindow+WheelAttemptData"; declared here, beside the
// other reward records, so that the economy does not depend on the window,
// which names it as its nested WheelWindow::WheelAttemptData.
#include <string_view>

#include "platform/engine/time/DateTime.h"
#include "platform/serial/core/Object.h"

namespace UI::Windows::Wheel {

class WheelAttemptData : public serial::Object {
 public:
  static constexpr std::string_view NetClassName = "UI.Windows.Wheel.WheelWindow+WheelAttemptData";

  engine::DateTime countdownStarted;  // start of the refill period, local clock
  int attemptsCount = 3;              // video spins left

  template <class V>
  void Fields(V& v) {
    v("countdownStarted", countdownStarted);
    v("attemptsCount", attemptsCount);
  }
};

}  // namespace UI::Windows::Wheel
