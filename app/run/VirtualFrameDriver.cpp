#include "app/run/VirtualFrameDriver.h"

#include <chrono>

#include "platform/engine/app/Application.h"
#include "platform/engine/async/MainThread.h"
#include "platform/engine/loop/Engine.h"
#include "platform/net/client/NetActivity.h"

namespace App {

namespace {

// A game-server round trip takes no virtual time: each frame first waits
// (in real time, bounded) for the answers still on their way. An answer that
// has arrived waits in the main thread's queue; the frame that handles it
// runs at once, and the next frame waits for the rest.
constexpr double kNetWaitSeconds = 15;
constexpr double kPollSeconds = 0.001;

void WaitForNetwork() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kNetWaitSeconds);
  while (engine::MainThread::PendingCount() == 0 && !engine::net::NetActivity::WaitIdle(kPollSeconds))
    if (std::chrono::steady_clock::now() >= end) return;
}

void StepAfterNetwork(double frame) {
  WaitForNetwork();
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
