#pragma once
// The parameters of an analytics event: values by key, kept in the order the
// keys were added. A value is a text, a 32-bit or 64-bit integer, a double,
// or another value (a float, a bool), which the back-ends that take typed
// parameters leave out.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Analytics {

class EventParams {
 public:
  using Value = std::variant<std::string, int32_t, int64_t, double, float, bool>;
  using Entry = std::pair<std::string, Value>;

  EventParams() = default;
  EventParams(std::initializer_list<Entry> entries);

  // Adds the key, or replaces the value of a key already there in its place.
  void Add(const std::string& key, Value value);
  void Add(const std::string& key, const char* value) { Add(key, Value(std::string(value))); }

  const std::vector<Entry>& entries() const { return _entries; }
  std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return _entries.end(); }
  size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  // The value of a key, or null.
  const Value* Find(const std::string& key) const;

  // The text of a value: integers in decimal, floats and doubles as the
  // runtime writes them, booleans as True and False.
  static std::string Text(const Value& value);

 private:
  std::vector<Entry> _entries;
};

}  // namespace Analytics
