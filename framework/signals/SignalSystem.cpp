/*
 * Subscribers live in one table for each signal type; subscribing creates the table on demand,
 * while removal and firing do nothing for a type without one.
 */
#include "framework/signals/SignalSystem.h"

#include <exception>
#include <functional>
#include <vector>

#include "platform/engine/core/Log.h"

namespace GameCore {

size_t SignalSystem::SubscriptionIdHash::operator()(const SubscriptionId& id) const {
  size_t h = id._name.hash_code() * 397;
  // Equal ids must hash alike, so tokens that compare equal have to agree in identity, target and
  // kind.
  h ^= std::hash<const void*>()(id._token.identity) * 31 ^ std::hash<const void*>()(id._token.target) ^
       std::hash<const void*>()(id._token.kind);
  return h;
}

const SignalSystem::Table* SignalSystem::TableOf(std::type_index type) const {
  auto it = _callbackMap.find(type);
  return it == _callbackMap.end() ? nullptr : &it->second;
}

void SignalSystem::SubscribeInternal(std::type_index type, Wrapper callback, Token token) {
  _callbackMap[type].Add(SubscriptionId{type, token}, std::make_shared<const Wrapper>(std::move(callback)));
}

void SignalSystem::UnsubscribeInternal(std::type_index type, Token token) {
  if (auto it = _callbackMap.find(type); it != _callbackMap.end()) it->second.Remove(SubscriptionId{type, token});
}

void SignalSystem::FireInternal(std::type_index type, const void* signal) {
  auto it = _callbackMap.find(type);
  if (it == _callbackMap.end()) return;
  // Delivery walks a copy, so handlers may change the table meanwhile.
  std::vector<std::shared_ptr<const Wrapper>> handlers;
  handlers.reserve(it->second.size());
  // The copied pointers keep the wrappers alive: a handler that unsubscribes itself can finish,
  // one removed midway is still called in this round, and one added midway waits for the next.
  for (const auto& [id, handler] : it->second) handlers.push_back(handler);
  for (const auto& handler : handlers) {
    if (!handler || !*handler) continue;
    try {
      (*handler)(signal);
    } catch (const std::exception& e) {
      engine::Log::Error(e.what());
      throw;
    }
  }
}

}  // namespace GameCore
