#include "app/run/VirtualFrameDriver.h"

#include "platform/engine/app/Application.h"
#include "platform/engine/loop/Engine.h"
#include "platform/net/client/NetActivity.h"

namespace App {

namespace {

// A game-server round trip takes no virtual time: each frame first waits
// (in real time, bounded) for the answers still on their way.
constexpr double kNetWaitSeconds = 15;

void StepAfterNetwork(double frame) {
  engine::net::NetActivity::WaitIdle(kNetWaitSeconds);
  engine::Engine::Step(frame);
}

}  // namespace

void VirtualFrameDriver::Step() { StepAfterNetwork(FrameSeconds()); }

void VirtualFrameDriver::RunFor(double seconds) {
  // Frame by frame, so a frame rate the game sets meanwhile applies at once.
  double left = seconds;
  while (left > 1e-9 && !engine::Application::isQuitRequested()) {
    const double frame = FrameSeconds();
    StepAfterNetwork(frame);
    left -= frame;
  }
}

}  // namespace App
