#pragma once
// A resumable sequence of states for an action node: a coroutine that yields
// one BtState per tick.
//
//   BtSteps Walk() { co_yield BtState::Continue; co_yield BtState::Success; }
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "framework/ai/behaviourtree/BtState.h"

namespace GameCore::AI::BehaviourTree {

class BtSteps {
 public:
  struct promise_type {
    BtState current = BtState::Success;
    std::exception_ptr error;
    BtSteps get_return_object() { return BtSteps(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(BtState state) noexcept {
      current = state;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  BtSteps() = default;
  BtSteps(BtSteps&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  BtSteps& operator=(BtSteps&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~BtSteps() {
    if (handle_) handle_.destroy();
  }

  // The next state, or none when the sequence has ended.
  std::optional<BtState> Next() {
    if (!handle_ || handle_.done()) return std::nullopt;
    handle_.resume();
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    if (handle_.done()) return std::nullopt;
    return handle_.promise().current;
  }

 private:
  explicit BtSteps(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace GameCore::AI::BehaviourTree
