#pragma once
// Calls due at a moment of unscaled time, run by the frame loop on the main
// thread in order of their moments (then of their adding).
#include <cstdint>
#include <functional>

namespace engine {

class Timers {
 public:
  static uint64_t After(double seconds, std::function<void()> call);
  static void Cancel(uint64_t id);
  static void Tick();
  static void Clear();
  static size_t PendingCount();
};

}  // namespace engine
