/*
 * Runs frames against the steady clock. last_ marks when the latest frame began and the next one
 * is due a frame length later; Step and Pace both wait for that moment and then move last_ on.
 * Pace leaves out the engine step, for input that has already run its frame.
 */
#include "app/run/RealTimeFrameDriver.h"

#include <algorithm>
#include <thread>

#include "platform/engine/app/Application.h"
#include "platform/engine/loop/Engine.h"

namespace App {
namespace {

// A frame never claims more than this, so a stopped process (a debugger, a
// suspended terminal) does not make the game jump.
constexpr double kLongestFrame = 0.5;

}  // namespace

RealTimeFrameDriver::RealTimeFrameDriver() : last_(std::chrono::steady_clock::now()) {}

void RealTimeFrameDriver::WaitForNextFrame() {
  const auto due = last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(FrameSeconds()));
  // Returns at once when the moment has passed. The callers then set last_ to the real time, so
  // missed frames are not made up in a burst.
  std::this_thread::sleep_until(due);
}

void RealTimeFrameDriver::Step() {
  WaitForNextFrame();
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  // After a stop of 10 seconds the game is told 0.5.
  engine::Engine::Step(std::clamp(seconds, 0.0, kLongestFrame));
}

// The end is tested before each frame, so zero seconds run none and the last frame may overrun a
// little.
void RealTimeFrameDriver::RunFor(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<double>(seconds));
  while (std::chrono::steady_clock::now() < end && !engine::Application::isQuitRequested()) Step();
}

void RealTimeFrameDriver::Pace() {
  WaitForNextFrame();
  last_ = std::chrono::steady_clock::now();
}

}  // namespace App
