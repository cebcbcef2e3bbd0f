#pragma once
// How every network benchmark waits for its answers: the main thread takes
// what the network thread posts to it as it comes (MainThread::WaitForWork,
// then Drain), until the benchmark's condition holds.
#include <chrono>

#include "platform/engine/async/MainThread.h"

namespace bench_support {

// False when `done` did not come true within `seconds` of real time.
template <class F>
bool RunMainThreadUntil(F&& done, double seconds = 5) {
  using Clock = std::chrono::steady_clock;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (!done()) {
    const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    if (engine::MainThread::WaitForWork(left)) engine::MainThread::Drain();
  }
  return true;
}

}  // namespace bench_support
