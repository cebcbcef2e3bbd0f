#pragma once
// The listener list of a UI control (a button's click, a toggle's change):
// listeners run in the order added; removing takes away one equal listener
// (a bound method or a copy of the same lambda). A listener's exception
// reaches the caller, which for pointer events is the event system (it logs
// it). Listeners bound to a destroyed engine object are skipped.
#include <algorithm>
#include <vector>

#include "platform/engine/core/Delegate.h"

namespace engine::ui {

template <class... Args>
class UIEvent {
 public:
  using Listener = Action<Args...>;

  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void RemoveListener(const Listener& listener) {
    auto it = std::find(listeners_.rbegin(), listeners_.rend(), listener);
    if (it != listeners_.rend()) listeners_.erase(std::next(it).base());
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    const std::vector<Listener> copy = listeners_;
    for (const Listener& l : copy)
      if (l.IsTargetAlive()) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine::ui
