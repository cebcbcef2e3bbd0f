#include "app/run/VirtualFrameDriver.h"

#include "platform/engine/app/Application.h"
#include "platform/engine/loop/Engine.h"

namespace App {

void VirtualFrameDriver::Step() { engine::Engine::Step(FrameSeconds()); }

void VirtualFrameDriver::RunFor(double seconds) {
  // Frame by frame, so a frame rate the game sets meanwhile applies at once.
  double left = seconds;
  while (left > 1e-9 && !engine::Application::isQuitRequested()) {
    const double frame = FrameSeconds();
    engine::Engine::Step(frame);
    left -= frame;
  }
}

}  // namespace App
