#pragma once
// The signal bus. Each signal type has a subscriber table that enumerates in
// subscription order, a new subscription taking the most recently freed place.
// Fire walks a copy of the table, so handlers may subscribe and unsubscribe
// while it runs; a handler's exception is logged, stops the delivery and
// reaches the firer. Subscribing one handler twice for a type is an error.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "framework/signals/ISignalSystem.h"
#include "platform/engine/objects/Lifetime.h"
#include "platform/serial/core/Dictionary.h"

namespace GameCore {

class SignalSystem : public ISignalSystem, public engine::Lifetime {
 public:
  struct SubscriptionId {
    std::type_index _name;
    Token _token;
    bool operator==(const SubscriptionId& other) const { return _name == other._name && _token == other._token; }
  };
  struct SubscriptionIdHash {
    size_t operator()(const SubscriptionId& id) const;
  };
  using Table = serial::Dictionary<SubscriptionId, std::shared_ptr<const Wrapper>, SubscriptionIdHash>;

  // The table of a type, or null when nobody ever subscribed to it.
  const Table* TableOf(std::type_index type) const;

 protected:
  void SubscribeInternal(std::type_index type, Wrapper callback, Token token) override;
  void UnsubscribeInternal(std::type_index type, Token token) override;
  void FireInternal(std::type_index type, const void* signal) override;

 private:
  std::unordered_map<std::type_index, Table> _callbackMap;
};

}  // namespace GameCore
