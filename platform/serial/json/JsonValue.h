#pragma once
// An untyped JSON value that keeps the order of object members as they were
// read or added: what the reflective reader hands out for replies without a
// record of their own. Numbers keep whether they were integers.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace serial {

class JsonText;

class JsonValue {
 public:
  enum class Type : uint8_t { Null, Bool, Integer, Unsigned, Double, String, Array, Object };
  using Member = std::pair<std::string, JsonValue>;
  using Items = std::vector<JsonValue>;
  using Members = std::vector<Member>;

  // Deepest nesting that Parse accepts.
  static constexpr int MaxDepth = 512;

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}  // NOLINT: implicit like the literals below
  JsonValue(bool value) : value_(value) {}  // NOLINT
  JsonValue(int value) : value_(int64_t{value}) {}  // NOLINT
  JsonValue(int64_t value) : value_(value) {}  // NOLINT
  JsonValue(uint64_t value);  // NOLINT
  JsonValue(double value) : value_(value) {}  // NOLINT
  JsonValue(std::string value) : value_(std::move(value)) {}  // NOLINT
  JsonValue(std::string_view value) : value_(std::string(value)) {}  // NOLINT
  JsonValue(const char* value) : value_(std::string(value)) {}  // NOLINT
  static JsonValue MakeArray(Items items = {});
  static JsonValue MakeObject(Members members = {});

  // SerializationException for malformed text or nesting deeper than MaxDepth.
  static JsonValue Parse(std::string_view text);
  // Compact, or indented by four blanks.
  std::string Dump(bool pretty = false) const;
  void WriteTo(JsonText& out) const;

  Type type() const { return static_cast<Type>(value_.index()); }
  bool IsNull() const { return type() == Type::Null; }
  bool IsBool() const { return type() == Type::Bool; }
  bool IsNumber() const { return type() == Type::Integer || type() == Type::Unsigned || type() == Type::Double; }
  bool IsInteger() const { return type() == Type::Integer || type() == Type::Unsigned; }
  bool IsString() const { return type() == Type::String; }
  bool IsArray() const { return type() == Type::Array; }
  bool IsObject() const { return type() == Type::Object; }

  // The value; InvalidOperationException when it is of another type (or an
  // integer out of the asked range).
  bool AsBool() const;
  int64_t AsInt64() const;
  uint64_t AsUInt64() const;
  double AsDouble() const;  // any number
  const std::string& AsString() const;

  // Elements of an array, members of an object (InvalidOperationException otherwise).
  const Items& items() const;
  Items& items();
  const Members& members() const;
  Members& members();
  // Number of elements or members; 0 for the other types.
  size_t size() const;
  const JsonValue& operator[](size_t index) const;

  // The member of that name (the last one when a text repeated it), or null.
  const JsonValue* Find(std::string_view key) const;
  JsonValue* Find(std::string_view key);
  // The member's value, or a null value when absent (or not an object).
  const JsonValue& operator[](std::string_view key) const;
  const JsonValue& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  // Replaces a member's value in place or appends the member; a null value
  // becomes an object first.
  void Set(std::string key, JsonValue value);
  // Appends an element; a null value becomes an array first.
  void Append(JsonValue value);

  friend bool operator==(const JsonValue& a, const JsonValue& b);

 private:
  std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Items, Members> value_;
};

}  // namespace serial
