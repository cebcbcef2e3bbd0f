#pragma once
// Bases of every signal. Signal<> carries nothing; Signal<T> one public `value`.
#include <utility>

namespace GameCore {

template <class T = void>
class Signal;

template <>
class Signal<void> {
 public:
  virtual ~Signal() = default;
};

template <class T>
class Signal : public Signal<void> {
 public:
  explicit Signal(T v) : value(std::move(v)) {}
  T value;
};

using SignalBase = Signal<void>;

}  // namespace GameCore
