#pragma once
// Virtual time: frames of FrameSeconds() each, run at once.
#include "app/run/FrameDriver.h"

namespace App {

class VirtualFrameDriver : public FrameDriver {
 public:
  void Step() override;
  void RunFor(double seconds) override;
  void Pace() override {}
};

}  // namespace App
