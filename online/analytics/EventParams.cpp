/*
 * Stores event parameters as a list searched from the front, which keeps insertion order and one
 * entry per key.
 */
#include "online/analytics/EventParams.h"

#include "platform/engine/core/StringFormat.h"

namespace Analytics {

EventParams::EventParams(std::initializer_list<Entry> entries) {
  for (const Entry& entry : entries) Add(entry.first, entry.second);
}

void EventParams::Add(const std::string& key, Value value) {
  for (Entry& entry : _entries)
    if (entry.first == key) {
      // Adding a, b, then a again leaves a first, with the new value.
      entry.second = std::move(value);
      return;
    }
  _entries.emplace_back(key, std::move(value));
}

// The pointer is into the list, so a later Add of a new key can invalidate it.
const EventParams::Value* EventParams::Find(const std::string& key) const {
  for (const Entry& entry : _entries)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

std::string EventParams::Text(const Value& value) {
  return std::visit([](const auto& v) -> std::string {
    using T = std::decay_t<decltype(v)>;
    if constexpr (std::is_same_v<T, std::string>) return v;
    else return engine::FormatArg(v).ToString();
  }, value);
}

}  // namespace Analytics
