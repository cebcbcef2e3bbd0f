#pragma once
// Records every signal of one type fired on a bus while it lives.
#include <vector>

#include "framework/signals/ISignalSystem.h"
#include "platform/engine/core/Delegate.h"

namespace economy_test {

template <class T>
class SignalRecorder {
 public:
  explicit SignalRecorder(GameCore::ISignalSystem& bus) : bus_(bus) {
    bus_.Subscribe<T>(handler_);
  }
  ~SignalRecorder() { bus_.Unsubscribe<T>(handler_); }
  SignalRecorder(const SignalRecorder&) = delete;
  SignalRecorder& operator=(const SignalRecorder&) = delete;

  std::vector<T> fired;
  size_t count() const { return fired.size(); }

 private:
  GameCore::ISignalSystem& bus_;
  engine::Action<const T&> handler_ = [this](const T& signal) { fired.push_back(signal); };
};

}  // namespace economy_test
