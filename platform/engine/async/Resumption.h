#pragma once
// Timer calls that continue a waiting coroutine, or complete what one waits
// for. When the engine is reset, Timers::Clear runs these (and only these)
// instead of dropping them, so that the waiting coroutines finish or unwind
// and free their frames.
#include <coroutine>
#include <functional>
#include <memory>

namespace engine::detail {

// Resumes a coroutine suspended on a timer.
struct Resumption {
  std::coroutine_handle<> handle;
  void operator()() const { handle.resume(); }
};

// Completes what a coroutine polls for (a resource load).
struct Completion {
  std::function<void()> work;
  void operator()() const { work(); }
};

}  // namespace engine::detail
