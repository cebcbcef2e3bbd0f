#pragma once
// Reading and writing the protojson forms of the wire protocol. Internal to the
// server's sources (includes nlohmann).
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace DevServer {

using Json = nlohmann::ordered_json;

class JsonFields {
 public:
  // Parses a JSON text; nothing when it is not valid JSON.
  static std::optional<Json> Parse(std::string_view text);

  // The member under its proto name ("user_id") or its lowerCamel name ("userId").
  static const Json* Find(const Json& object, std::string_view protoName);
  // A string member; nothing when absent, throws WrongType when not a string.
  static std::optional<std::string> String(const Json& object, std::string_view protoName);
  // An int64 member, written as a number or a string of digits.
  static std::optional<int64_t> Int64(const Json& object, std::string_view protoName);
  static std::optional<bool> Bool(const Json& object, std::string_view protoName);
  // Every member is one of `names` (under either spelling).
  static bool OnlyMembers(const Json& object, std::initializer_list<std::string_view> names);

  // A JSON integer (not a float, not a string) that fits in 32 bits.
  static std::optional<int32_t> StrictInt32(const Json& object, std::string_view name);

  // protojson leaves zero values out.
  static void PutString(Json& object, const char* name, const std::string& value) {
    if (!value.empty()) object[name] = value;
  }
  static void PutInt64(Json& object, const char* name, int64_t value) {
    if (value != 0) object[name] = std::to_string(value);
  }

  static std::string ToCamel(std::string_view protoName);

  struct WrongType {};
};

}  // namespace DevServer
