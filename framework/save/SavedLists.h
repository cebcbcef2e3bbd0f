#pragma once
// Saved collections as the reader may hand them back: a list or map entry
// can be null. Loaders drop such entries once, with a warning naming the
// collection, so that every later loop can rely on its entries.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/serial/core/Dictionary.h"

namespace Managers::SaveSystem {

namespace detail {
inline void WarnDropped(size_t dropped, const std::string& name) {
  if (dropped)
    engine::Log::Warning("[SaveSystem] " + std::to_string(dropped) + " null entr" + (dropped == 1 ? "y" : "ies") +
                         " of the saved \"" + name + "\" dropped");
}
}  // namespace detail

// The number of entries dropped.
template <class T>
size_t DropNullEntries(std::vector<std::shared_ptr<T>>& list, const std::string& name) {
  const size_t dropped = std::erase(list, nullptr);
  detail::WarnDropped(dropped, name);
  return dropped;
}

template <class K, class T>
size_t DropNullEntries(serial::Dictionary<K, std::shared_ptr<T>>& map, const std::string& name) {
  std::vector<K> nulls;
  for (const auto& [key, value] : map)
    if (!value) nulls.push_back(key);
  for (const K& key : nulls) map.Remove(key);
  detail::WarnDropped(nulls.size(), name);
  return nulls.size();
}

template <class K, class T>
size_t DropNullEntries(serial::Dictionary<K, std::vector<std::shared_ptr<T>>>& map, const std::string& name) {
  size_t dropped = 0;
  for (auto& [key, list] : map) dropped += std::erase(list, nullptr);
  detail::WarnDropped(dropped, name);
  return dropped;
}

}  // namespace Managers::SaveSystem
