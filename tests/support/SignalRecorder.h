#pragma once
// Records every signal of one type fired on a bus while it lives.
#include <cstddef>
#include <vector>

#include "framework/signals/ISignalSystem.h"
#include "platform/engine/core/Delegate.h"

namespace testing_support {

template <class T>
class Recorder {
 public:
  explicit Recorder(GameCore::ISignalSystem& bus) : bus_(bus) { bus_.Subscribe<T>(handler_); }
  ~Recorder() { bus_.Unsubscribe<T>(handler_); }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  std::vector<T> fired;
  size_t count() const { return fired.size(); }

 private:
  GameCore::ISignalSystem& bus_;
  engine::Action<const T&> handler_ = [this](const T& signal) { fired.push_back(signal); };
};

}  // namespace testing_support
