#pragma once
// A multicast event: handlers are called in the order they were added, over a
// copy of the list, so handlers may add or remove handlers while it runs.
// Removing takes away the last handler equal to the one given. Handlers whose
// target object was destroyed are skipped. A handler's exception stops the
// call and reaches the caller.
#include <algorithm>
#include <vector>

#include "platform/engine/core/Delegate.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = Action<Args...>;

  void Add(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
  }
  void Remove(const Handler& handler) {
    auto it = std::find(handlers_.rbegin(), handlers_.rend(), handler);
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
  }
  Event& operator+=(Handler handler) { Add(std::move(handler)); return *this; }
  Event& operator-=(const Handler& handler) { Remove(handler); return *this; }

  void Invoke(Args... args) const {
    if (handlers_.empty()) return;
    const std::vector<Handler> copy = handlers_;
    for (const Handler& h : copy)
      if (h.IsTargetAlive()) h(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  bool HasHandlers() const { return !handlers_.empty(); }
  size_t Count() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
