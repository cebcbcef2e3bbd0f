#pragma once
// An event of the realtime socket. The socket raises it on the library's
// network thread; handlers may be added and removed from any thread.
//
// Handlers run on the network thread, in the order they were added, and must
// only record what arrived (the game posts it to the main thread: see
// engine::MainThread::Post). Once Remove (or Clear) has returned, the removed
// handler is neither running nor called again, except when a handler removes
// itself or another while it runs on the network thread. A handler's exception
// is logged and the next handler still runs. Handlers bound to a destroyed
// engine object are skipped.
#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/engine/core/Delegate.h"
#include "platform/engine/core/Log.h"

namespace engine::net {

template <class... Args>
class SocketEvent {
 public:
  using Handler = Action<Args...>;

  SocketEvent() = default;
  SocketEvent(const SocketEvent&) = delete;
  SocketEvent& operator=(const SocketEvent&) = delete;

  void Add(Handler handler) {
    if (!handler) return;
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
  }
  // Removes the last handler equal to `handler`.
  void Remove(const Handler& handler) {
    std::lock_guard lock(mutex_);
    auto it = std::find(handlers_.rbegin(), handlers_.rend(), handler);
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
  }
  SocketEvent& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  SocketEvent& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }

  bool HasHandlers() const {
    std::lock_guard lock(mutex_);
    return !handlers_.empty();
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }

  // Calls every handler; used by the socket on its network thread.
  void Invoke(Args... args) const {
    std::lock_guard lock(mutex_);
    if (handlers_.empty()) return;
    const std::vector<Handler> copy = handlers_;
    for (const Handler& handler : copy) {
      // A handler removed by an earlier one during this call is not called.
      if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) continue;
      if (!handler.IsTargetAlive()) continue;
      try {
        handler(args...);
      } catch (const std::exception& e) {
        Log::Exception(e);
      } catch (...) {
        Log::Error("A socket event handler failed.");
      }
    }
  }

 private:
  // Held while handlers run, so a removal elsewhere waits for them.
  mutable std::recursive_mutex mutex_;
  std::vector<Handler> handlers_;
};

}  // namespace engine::net
