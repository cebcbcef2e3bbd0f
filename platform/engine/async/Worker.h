#pragma once
// One background thread for jobs that must not hold up the frame (writing the
// save file). Jobs run in posting order; they never touch game state.
#include <functional>

namespace engine {

class Worker {
 public:
  static void Post(std::function<void()> job);
  // Blocks until every posted job has run.
  static void WaitIdle();
  static void Shutdown();
};

}  // namespace engine
