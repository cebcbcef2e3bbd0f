/*
 * Stores each function under its lower-cased id, so "joinSlots" and "JOINSLOTS" reach the same
 * one; registering an id again replaces the earlier function.
 */
#include "server/runtime/RpcRegistry.h"

#include <cctype>

namespace DevServer {

std::string RpcRegistry::Lower(std::string text) {
  // Without the unsigned char cast, a negative char would be undefined behaviour in tolower.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void RpcRegistry::Register(const std::string& id, RpcFunction fn) { functions_[Lower(id)] = std::move(fn); }

const RpcFunction* RpcRegistry::Find(const std::string& id) const {
  auto it = functions_.find(Lower(id));
  return it == functions_.end() ? nullptr : &it->second;
}

}  // namespace DevServer
