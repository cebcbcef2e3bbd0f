/*
 * Builds the pieces that the records' ToString methods join: quoted strings, booleans, maps and
 * lists. Nothing is escaped.
 */
#pragma once
// Small helpers for the text forms of the library's records.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine::net::detail {

inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

inline std::string Text(bool value) { return value ? "True" : "False"; }

inline std::string Text(const std::map<std::string, std::string>& map) {
  std::string out = "{";
  for (const auto& [key, value] : map) {
    // Longer than the opening brace means an entry is already there: a=1, b=2 gives {a: '1', b:
    // '2'}.
    if (out.size() > 1) out += ", ";
    out += key + ": " + Quoted(value);
  }
  return out + "}";
}

// T needs a const ToString(); an empty vector gives [].
template <class T>
std::string ListText(const std::vector<T>& items) {
  std::string out = "[";
  for (const T& item : items) {
    if (out.size() > 1) out += ", ";
    out += item.ToString();
  }
  return out + "]";
}

}  // namespace engine::net::detail
