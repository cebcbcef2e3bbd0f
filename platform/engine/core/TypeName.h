#pragma once
// The full name of a type as the logs show it: its namespaces and name joined
// with dots ("Currency.Wallet").
#include <string>
#include <typeinfo>

namespace engine {

std::string TypeNameOf(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = TypeNameOf(typeid(T));
  return name;
}

}  // namespace engine
