#pragma once
// Waiting on the client library, which works on its own thread in real time:
// frames of no virtual time run until a task completes, bounded by a
// generous real-time limit.
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "platform/engine/async/Task.h"
#include "platform/engine/loop/Engine.h"

namespace testing_support {

inline bool PumpUntil(const std::function<bool()>& done, double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    engine::Engine::Step(0);
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// The task's result (or its error, rethrown) once it has completed.
template <class T>
T Await(const engine::Task<T>& task, double seconds = 10) {
  if (!PumpUntil([&] { return task.IsCompleted(); }, seconds))
    throw std::runtime_error("The task did not complete in time.");
  return task.Result();
}

}  // namespace testing_support
