/*
 * Reads typed members out of a parsed JSON tree. String, Int64 and Bool go through Find, which
 * accepts both spellings of a name, and they tell an absent member (nothing) from one of the wrong
 * type (WrongType is thrown). StrictInt32 looks up the exact name only and gives nothing in both
 * cases.
 */
#include "server/json/JsonFields.h"

#include <cctype>
#include <charconv>

namespace DevServer {

std::optional<Json> JsonFields::Parse(std::string_view text) {
  // The last argument turns parse exceptions off: bad text comes back as a discarded value, tested
  // below.
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// An underscore is dropped and raises the character after it, so "free_spin_bet" gives
// "freeSpinBet"; a name without underscores stays as it is.
std::string JsonFields::ToCamel(std::string_view protoName) {
  std::string out;
  bool upper = false;
  for (char c : protoName) {
    if (c == '_') {
      upper = true;
    } else {
      out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    }
  }
  return out;
}

const Json* JsonFields::Find(const Json& object, std::string_view protoName) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(std::string(protoName));
  if (it == object.end()) it = object.find(ToCamel(protoName));
  // A null member counts as absent, so the typed readers give nothing for it instead of throwing.
  // The proto spelling wins when both are there, even if its value is null.
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<std::string> JsonFields::String(const Json& object, std::string_view protoName) {
  const Json* v = Find(object, protoName);
  if (!v) return std::nullopt;
  if (!v->is_string()) throw WrongType{};
  return v->get<std::string>();
}

std::optional<int64_t> JsonFields::Int64(const Json& object, std::string_view protoName) {
  const Json* v = Find(object, protoName);
  if (!v) return std::nullopt;
  if (v->is_number_integer()) return v->get<int64_t>();
  if (v->is_string()) {
    const std::string text = v->get<std::string>();
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text: "12x" stops early, and an empty or overflowing text
    // fails, so each of these ends in the throw below. "-5" is accepted.
    if (!text.empty() && ec == std::errc() && ptr == text.data() + text.size()) return value;
  }
  throw WrongType{};
}

std::optional<bool> JsonFields::Bool(const Json& object, std::string_view protoName) {
  const Json* v = Find(object, protoName);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) throw WrongType{};
  return v->get<bool>();
}

bool JsonFields::OnlyMembers(const Json& object, std::initializer_list<std::string_view> names) {
  if (!object.is_object()) return false;
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (std::string_view name : names) known = known || key == name || key == ToCamel(name);
    if (!known) return false;
  }
  return true;
}

std::optional<int32_t> JsonFields::StrictInt32(const Json& object, std::string_view name) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(std::string(name));
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  // Large unsigned values are compared before any signed conversion: 18446744073709551615 read as
  // int64_t would turn into -1 and pass the range check below.
  if (it->is_number_unsigned()) {
    const uint64_t v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  const int64_t v = it->get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

}  // namespace DevServer
