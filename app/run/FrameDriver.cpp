/*
 * Turns the target frame rate into a frame length, reading 0 or less as unset.
 */
#include "app/run/FrameDriver.h"

#include "platform/engine/app/Application.h"

namespace App {

double FrameDriver::FrameSeconds() {
  const int fps = engine::Application::targetFrameRate();
  return 1.0 / (fps > 0 ? fps : 60);
}

}  // namespace App
