#pragma once
// Asynchronous operations as C++ coroutines, in the manner of the runtime the
// game was written for:
//
//   Task<Config> LoadAsync() {
//     co_await Delay(0.01);
//     co_return Config{};
//   }
//
// A task starts at once and runs to its first wait. Every wait resumes on the
// main thread (timers, the worker and other threads go through the main
// thread's queue). Awaiting a task yields its result or rethrows its error; a
// task nobody awaits logs its error. A task that is a member function of an
// engine object (or takes one as its first argument) is tied to it: when the
// object is destroyed during a wait, the task ends there without running on.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/core/Delegate.h"
#include "platform/engine/core/Exceptions.h"

namespace engine {

// Ends a task whose owner is gone; never logged.
class TaskCanceledException : public SystemException {
 public:
  TaskCanceledException() : SystemException("A task was canceled.") {}
};

namespace detail {

struct TaskStateBase : std::enable_shared_from_this<TaskStateBase> {
  virtual ~TaskStateBase() = default;
  bool done = false;
  bool observed = false;
  std::exception_ptr error;
  std::vector<std::coroutine_handle<>> waiters;
  std::vector<std::function<void()>> callbacks;
  // Marks the task done and resumes whoever waits for it (posted to the main
  // thread when called elsewhere).
  void Complete();
  void CompleteHere();
  void RethrowIfFaulted() const;
};

template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

struct OwnerGuard {
  std::weak_ptr<const void> life;
  bool bound = false;
  bool Alive() const { return !bound || !life.expired(); }
};

template <class A>
decltype(auto) GetAwaiter(A&& a) {
  if constexpr (requires { std::forward<A>(a).operator co_await(); })
    return std::forward<A>(a).operator co_await();
  else if constexpr (requires { operator co_await(std::forward<A>(a)); })
    return operator co_await(std::forward<A>(a));
  else
    return std::forward<A>(a);
}

template <class Inner>
struct GuardedAwaiter {
  Inner inner;
  const OwnerGuard* guard;
  bool await_ready() { return inner.await_ready(); }
  template <class P>
  auto await_suspend(std::coroutine_handle<P> h) {
    return inner.await_suspend(h);
  }
  decltype(auto) await_resume() {
    if (!guard->Alive()) throw TaskCanceledException();
    return inner.await_resume();
  }
};

template <class T>
struct TaskPromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  OwnerGuard guard;

  TaskPromiseBase() = default;
  template <class C, class... A>
    requires HasLifeToken<std::remove_cvref_t<C>>
  explicit TaskPromiseBase(C& owner, A&&...) {
    guard.life = owner.LifeToken();
    guard.bound = true;
  }

  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
      auto finished = std::move(h.promise().state);
      h.destroy();
      finished->CompleteHere();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  void unhandled_exception() { state->error = std::current_exception(); }

  template <class A>
  auto await_transform(A&& awaitable) {
    using Inner = std::decay_t<decltype(GetAwaiter(std::forward<A>(awaitable)))>;
    return GuardedAwaiter<Inner>{GetAwaiter(std::forward<A>(awaitable)), &guard};
  }
};

template <class T>
struct TaskPromise;

}  // namespace detail

template <class T = void>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using State = detail::TaskState<T>;

  Task() = default;
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool IsValid() const { return state_ != nullptr; }
  bool IsCompleted() const { return state_ && state_->done; }
  bool IsFaulted() const { return state_ && state_->done && state_->error; }
  // The error of a faulted task (null otherwise).
  std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }

  // The result of a completed task; rethrows its error. InvalidOperationException while it runs.
  decltype(auto) Result() const {
    if (!IsCompleted()) throw InvalidOperationException("The task has not completed.");
    state_->observed = true;
    state_->RethrowIfFaulted();
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
  }

  // Runs `callback` on the main thread once the task has completed (at once if it has).
  void Then(std::function<void()> callback) const {
    if (!state_) return;
    state_->observed = true;
    if (state_->done) callback();
    else state_->callbacks.push_back(std::move(callback));
  }

  auto operator co_await() const {
    struct Awaiter {
      std::shared_ptr<State> state;
      bool await_ready() const { return !state || state->done; }
      void await_suspend(std::coroutine_handle<> h) {
        state->observed = true;
        state->waiters.push_back(h);
      }
      T await_resume() {
        if (!state) {
          if constexpr (std::is_void_v<T>) return;
          else throw InvalidOperationException("Awaiting an empty task.");
        }
        state->observed = true;
        state->RethrowIfFaulted();
        if constexpr (!std::is_void_v<T>) return *state->value;
      }
    };
    return Awaiter{state_};
  }

  template <class U = T>
    requires(!std::is_void_v<U>)
  static Task FromResult(U value) {
    auto s = std::make_shared<State>();
    s->value = std::move(value);
    s->done = true;
    return Task(std::move(s));
  }
  static Task CompletedTask()
    requires std::is_void_v<T>
  {
    auto s = std::make_shared<State>();
    s->done = true;
    return Task(std::move(s));
  }
  static Task FromException(std::exception_ptr error) {
    auto s = std::make_shared<State>();
    s->error = std::move(error);
    s->done = true;
    s->observed = true;
    return Task(std::move(s));
  }

 private:
  std::shared_ptr<State> state_;
};

namespace detail {

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
  using TaskPromiseBase<T>::TaskPromiseBase;
  Task<T> get_return_object() { return Task<T>(this->state); }
  void return_value(const T& value) { this->state->value.emplace(value); }
  void return_value(T&& value) { this->state->value.emplace(std::move(value)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  using TaskPromiseBase<void>::TaskPromiseBase;
  Task<void> get_return_object() { return Task<void>(this->state); }
  void return_void() {}
};

}  // namespace detail

// A task completed by hand: by a callback, possibly on another thread (the
// waiters then resume on the main thread).
template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

  Task<T> GetTask() const { return Task<T>(state_); }
  bool IsCompleted() const { return state_->done || finishing_; }

  template <class U = T>
    requires(!std::is_void_v<T>)
  bool TrySetResult(U&& value) {
    if (IsCompleted()) return false;
    finishing_ = true;
    state_->value.emplace(std::forward<U>(value));
    state_->Complete();
    return true;
  }
  bool TrySetResult()
    requires std::is_void_v<T>
  {
    if (IsCompleted()) return false;
    finishing_ = true;
    state_->Complete();
    return true;
  }
  bool TrySetException(std::exception_ptr error) {
    if (IsCompleted()) return false;
    finishing_ = true;
    state_->error = std::move(error);
    state_->Complete();
    return true;
  }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
  bool finishing_ = false;
};

// Waits, on unscaled time, then resumes on the main thread.
struct Delay {
  double seconds;
  explicit Delay(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Resumes at the next frame.
struct Yield {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

// Resumes on the first frame at which `condition` holds (at once when it holds now).
struct WaitUntilAsync {
  std::function<bool()> condition;
  explicit WaitUntilAsync(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};

namespace detail {
void PostToWorker(std::function<void()> job);
void PostToMain(std::function<void()> work);
}  // namespace detail

// Runs `job` on the background worker and resumes on the main thread with its result.
template <class F>
auto RunOnWorker(F job) {
  using R = std::invoke_result_t<F&>;
  struct Awaiter {
    F job;
    std::shared_ptr<detail::TaskState<R>> state = std::make_shared<detail::TaskState<R>>();
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
      auto s = state;
      detail::PostToWorker([s, h, job = std::move(job)]() mutable {
        try {
          if constexpr (std::is_void_v<R>) job();
          else s->value.emplace(job());
        } catch (...) {
          s->error = std::current_exception();
        }
        detail::PostToMain([h] { h.resume(); });
      });
    }
    R await_resume() {
      state->RethrowIfFaulted();
      if constexpr (!std::is_void_v<R>) return std::move(*state->value);
    }
  };
  return Awaiter{std::move(job)};
}

}  // namespace engine
