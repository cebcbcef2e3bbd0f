#pragma once
// Reading members the way the server writes them. Only for the library's own
// sources (it includes nlohmann); never included by a public header.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/core/Exceptions.h"

namespace engine::net::detail::json {

using Json = nlohmann::json;

// Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
inline std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The text as a JSON object; FormatException otherwise.
inline Json ParseObject(std::string_view text) {
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded() || !value.is_object()) throw FormatException("The answer is not a JSON object.");
  return value;
}

inline const Json* Member(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

inline std::string String(const Json& object, const char* name) {
  const Json* value = Member(object, name);
  if (!value) return {};
  if (value->is_string()) return value->get<std::string>();
  throw FormatException(std::string("The member \"") + name + "\" is not a string.");
}

// int64 members come as strings or numbers; a missing member is 0.
inline int64_t Int64(const Json& object, const char* name) {
  const Json* value = Member(object, name);
  if (!value) return 0;
  if (value->is_number_integer()) return value->get<int64_t>();
  if (value->is_number_float()) return static_cast<int64_t>(value->get<double>());
  if (value->is_string()) {
    const std::string text = value->get<std::string>();
    try {
      size_t used = 0;
      const long long parsed = std::stoll(text, &used);
      if (used == text.size()) return parsed;
    } catch (const std::logic_error&) {
    }
  }
  throw FormatException(std::string("The member \"") + name + "\" is not an integer.");
}

inline int Int32(const Json& object, const char* name) { return static_cast<int>(Int64(object, name)); }

inline bool Bool(const Json& object, const char* name) {
  const Json* value = Member(object, name);
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  throw FormatException(std::string("The member \"") + name + "\" is not a boolean.");
}

// An object member, or an empty object.
inline const Json& Object(const Json& object, const char* name) {
  static const Json empty = Json::object();
  const Json* value = Member(object, name);
  if (!value) return empty;
  if (value->is_object()) return *value;
  throw FormatException(std::string("The member \"") + name + "\" is not an object.");
}

// An array member, or an empty array.
inline const Json& Array(const Json& object, const char* name) {
  static const Json empty = Json::array();
  const Json* value = Member(object, name);
  if (!value) return empty;
  if (value->is_array()) return *value;
  throw FormatException(std::string("The member \"") + name + "\" is not an array.");
}

// A map of strings; other values as their JSON text.
inline std::map<std::string, std::string> StringMap(const Json& object, const char* name) {
  std::map<std::string, std::string> map;
  for (const auto& [key, value] : Object(object, name).items())
    map[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return map;
}

}  // namespace engine::net::detail::json
