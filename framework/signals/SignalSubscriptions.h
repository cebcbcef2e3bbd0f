#pragma once
// A group of subscriptions to one signal bus that ends them by its own
// destruction (or Clear): each handler is unsubscribed from the bus it
// joined, and only while that bus is alive. Joining another bus first leaves
// the one joined before.
#include <functional>
#include <vector>

#include "framework/signals/ISignalSystem.h"
#include "platform/engine/objects/WeakHandle.h"

namespace GameCore {

class SignalSubscriptions {
 public:
  SignalSubscriptions() = default;
  SignalSubscriptions(const SignalSubscriptions&) = delete;
  SignalSubscriptions& operator=(const SignalSubscriptions&) = delete;
  ~SignalSubscriptions() { Clear(); }

  // Does nothing without a bus.
  template <class T>
  void Subscribe(ISignalSystem* bus, engine::Action<const T&> handler) {
    if (!Join(bus)) return;
    bus->Subscribe<T>(handler);
    leave_.push_back([handler](ISignalSystem& joined) { joined.Unsubscribe<T>(handler); });
  }
  template <class T>
  void Subscribe(ISignalSystem* bus, engine::Action<> handler) {
    if (!Join(bus)) return;
    bus->Subscribe<T>(handler);
    leave_.push_back([handler](ISignalSystem& joined) { joined.Unsubscribe<T>(handler); });
  }

  // Ends every subscription.
  void Clear() {
    std::vector<std::function<void(ISignalSystem&)>> leave;
    leave.swap(leave_);
    ISignalSystem* joined = bus_.Get();
    bus_.Reset();
    if (!joined) return;
    for (auto& unsubscribe : leave) unsubscribe(*joined);
  }

  bool Empty() const { return leave_.empty(); }
  // The bus joined, while it is alive.
  ISignalSystem* Bus() const { return bus_.Get(); }

 private:
  bool Join(ISignalSystem* bus) {
    if (!bus) return false;
    if (bus_.Raw() != bus || !bus_.Get()) {
      Clear();
      bus_.Reset(bus);
    }
    return true;
  }

  engine::WeakHandle<ISignalSystem> bus_;
  std::vector<std::function<void(ISignalSystem&)>> leave_;
};

}  // namespace GameCore
