/*
 * Each co_await writes into the promise's wait record what the coroutine waits for and then
 * suspends it, unless the wait is already over. RoutineScheduler reads that record to decide when
 * to resume the handle. A Routine owns its coroutine frame until Release gives it up, while a
 * Coroutine only watches the scheduler's entry through a weak pointer.
 */
#pragma once
// Routines: the engine's coroutines, run by a behaviour from frame to frame.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink());
//
// A routine waits with co_await on WaitForSeconds (scaled time),
// WaitForSecondsRealtime (unscaled), NextFrame, WaitUntil, WaitWhile, or
// another Routine (run to its end first). It stops with its behaviour.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};
struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
};

namespace detail {

struct RoutineEntry;

enum class RoutineWaitKind { None, Frame, ScaledTime, UnscaledTime, Until, While, Child };

// The kind decides which other field counts: until for the two timed kinds, frame for Frame,
// condition for Until and While, child for Child.
struct RoutineWait {
  RoutineWaitKind kind = RoutineWaitKind::None;
  double until = 0;
  int frame = 0;
  std::function<bool()> condition;
  std::shared_ptr<RoutineEntry> child;
};

}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    detail::RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    // No body code runs until the scheduler has an entry for the routine and resumes it.
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Keeps the frame after the body ends, because the scheduler still asks handle.done() and
    // reads error before it destroys the frame.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct WaitAwaiter {
      // True lets the routine run on without suspending.
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    WaitAwaiter await_transform(Routine&& child);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // The caller must destroy the returned handle; this object is then empty and its destructor does
  // nothing.
  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// A started routine, for StopCoroutine.
class Coroutine {
 public:
  Coroutine() = default;
  bool IsRunning() const;
  // Can stay true for a finished routine while its entry is still held somewhere; IsRunning also
  // checks done.
  explicit operator bool() const { return !entry_.expired(); }

 private:
  friend class RoutineScheduler;
  friend class Behaviour;
  explicit Coroutine(std::weak_ptr<detail::RoutineEntry> e) : entry_(std::move(e)) {}
  std::weak_ptr<detail::RoutineEntry> entry_;
};

}  // namespace engine
