#pragma once
// Real time: each frame lasts as long as it really took since the last one,
// and frames start at the target frame rate.
#include <chrono>

#include "app/run/FrameDriver.h"

namespace App {

class RealTimeFrameDriver : public FrameDriver {
 public:
  RealTimeFrameDriver();

  void Step() override;
  void RunFor(double seconds) override;
  void Pace() override;

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  // Sleeps until the next frame is due.
  void WaitForNextFrame();

  TimePoint last_;
};

}  // namespace App
