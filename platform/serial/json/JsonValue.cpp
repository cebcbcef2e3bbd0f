#include "platform/serial/json/JsonValue.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/core/Exceptions.h"
#include "platform/serial/core/SerializationException.h"
#include "platform/serial/json/JsonText.h"

namespace serial {
namespace {

// Builds a JsonValue straight from the parser's events, bounding the depth.
class Builder {
 public:
  using json = nlohmann::ordered_json;

  bool null() { return Add(JsonValue()); }
  bool boolean(bool value) { return Add(JsonValue(value)); }
  bool number_integer(json::number_integer_t value) { return Add(JsonValue(static_cast<int64_t>(value))); }
  bool number_unsigned(json::number_unsigned_t value) { return Add(JsonValue(static_cast<uint64_t>(value))); }
  bool number_float(json::number_float_t value, const std::string&) { return Add(JsonValue(value)); }
  bool string(std::string& value) { return Add(JsonValue(std::move(value))); }
  bool binary(json::binary_t&) { return Fail("binary values are not JSON"); }
  bool start_object(size_t) { return Open(JsonValue::MakeObject()); }
  bool end_object() { return Close(); }
  bool start_array(size_t) { return Open(JsonValue::MakeArray()); }
  bool end_array() { return Close(); }
  bool key(std::string& name) {
    key_ = std::move(name);
    return true;
  }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& error) {
    return Fail(error.what());
  }

  JsonValue& root() { return root_; }
  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  JsonValue* Place(JsonValue value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    JsonValue& parent = *stack_.back();
    if (parent.IsArray()) {
      parent.items().push_back(std::move(value));
      return &parent.items().back();
    }
    parent.members().emplace_back(std::move(key_), std::move(value));
    return &parent.members().back().second;
  }

  bool Add(JsonValue value) {
    Place(std::move(value));
    return true;
  }

  bool Open(JsonValue container) {
    if (stack_.size() >= static_cast<size_t>(JsonValue::MaxDepth))
      return Fail("JSON nesting deeper than " + std::to_string(JsonValue::MaxDepth));
    stack_.push_back(Place(std::move(container)));
    return true;
  }

  bool Close() {
    stack_.pop_back();
    return true;
  }

  JsonValue root_;
  std::vector<JsonValue*> stack_;
  std::string key_;
  std::string error_;
};

void Write(const JsonValue& value, JsonText& out) {
  switch (value.type()) {
    case JsonValue::Type::Null: out.Null(); break;
    case JsonValue::Type::Bool: out.Bool(value.AsBool()); break;
    case JsonValue::Type::Integer: out.Int(value.AsInt64()); break;
    case JsonValue::Type::Unsigned: out.UInt(value.AsUInt64()); break;
    case JsonValue::Type::Double: out.DoubleValue(value.AsDouble()); break;
    case JsonValue::Type::String: out.String(value.AsString()); break;
    case JsonValue::Type::Array:
      out.BeginArray();
      for (const JsonValue& item : value.items()) Write(item, out);
      out.EndArray();
      break;
    case JsonValue::Type::Object:
      out.BeginObject();
      for (const auto& [key, member] : value.members()) {
        out.Key(key);
        Write(member, out);
      }
      out.EndObject();
      break;
  }
}

[[noreturn]] void WrongType(const char* wanted) {
  throw engine::InvalidOperationException(std::string("the JSON value is not ") + wanted);
}

}  // namespace

JsonValue::JsonValue(uint64_t value) {
  if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    value_ = static_cast<int64_t>(value);
  else
    value_ = value;
}

JsonValue JsonValue::MakeArray(Items items) {
  JsonValue value;
  value.value_ = std::move(items);
  return value;
}

JsonValue JsonValue::MakeObject(Members members) {
  JsonValue value;
  value.value_ = std::move(members);
  return value;
}

JsonValue JsonValue::Parse(std::string_view text) {
  Builder builder;
  bool ok = nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder,
                                              nlohmann::ordered_json::input_format_t::json, true);
  if (!ok) {
    throw SerializationException("JSON parse error: " +
                                 (builder.error().empty() ? std::string("malformed text") : builder.error()));
  }
  return std::move(builder.root());
}

std::string JsonValue::Dump(bool pretty) const {
  JsonText out(pretty);
  Write(*this, out);
  return out.Take();
}

void JsonValue::WriteTo(JsonText& out) const { Write(*this, out); }

bool JsonValue::AsBool() const {
  if (const bool* value = std::get_if<bool>(&value_)) return *value;
  WrongType("a boolean");
}

int64_t JsonValue::AsInt64() const {
  if (const int64_t* value = std::get_if<int64_t>(&value_)) return *value;
  WrongType("a 64-bit integer");
}

uint64_t JsonValue::AsUInt64() const {
  if (const uint64_t* value = std::get_if<uint64_t>(&value_)) return *value;
  if (const int64_t* value = std::get_if<int64_t>(&value_); value && *value >= 0)
    return static_cast<uint64_t>(*value);
  WrongType("an unsigned 64-bit integer");
}

double JsonValue::AsDouble() const {
  if (const double* value = std::get_if<double>(&value_)) return *value;
  if (const int64_t* value = std::get_if<int64_t>(&value_)) return static_cast<double>(*value);
  if (const uint64_t* value = std::get_if<uint64_t>(&value_)) return static_cast<double>(*value);
  WrongType("a number");
}

const std::string& JsonValue::AsString() const {
  if (const std::string* value = std::get_if<std::string>(&value_)) return *value;
  WrongType("a string");
}

const JsonValue::Items& JsonValue::items() const {
  if (const Items* items = std::get_if<Items>(&value_)) return *items;
  WrongType("an array");
}

JsonValue::Items& JsonValue::items() {
  if (Items* items = std::get_if<Items>(&value_)) return *items;
  WrongType("an array");
}

const JsonValue::Members& JsonValue::members() const {
  if (const Members* members = std::get_if<Members>(&value_)) return *members;
  WrongType("an object");
}

JsonValue::Members& JsonValue::members() {
  if (Members* members = std::get_if<Members>(&value_)) return *members;
  WrongType("an object");
}

size_t JsonValue::size() const {
  if (const Items* items = std::get_if<Items>(&value_)) return items->size();
  if (const Members* members = std::get_if<Members>(&value_)) return members->size();
  return 0;
}

const JsonValue& JsonValue::operator[](size_t index) const {
  const Items& all = items();
  if (index >= all.size()) throw engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
  return all[index];
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  const Members* all = std::get_if<Members>(&value_);
  if (!all) return nullptr;
  for (auto member = all->rbegin(); member != all->rend(); ++member)
    if (member->first == key) return &member->second;
  return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) {
  return const_cast<JsonValue*>(static_cast<const JsonValue*>(this)->Find(key));
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  static const JsonValue null;
  const JsonValue* found = Find(key);
  return found ? *found : null;
}

void JsonValue::Set(std::string key, JsonValue value) {
  if (IsNull()) value_ = Members();
  if (JsonValue* found = Find(key)) {
    *found = std::move(value);
    return;
  }
  members().emplace_back(std::move(key), std::move(value));
}

void JsonValue::Append(JsonValue value) {
  if (IsNull()) value_ = Items();
  items().push_back(std::move(value));
}

bool operator==(const JsonValue& a, const JsonValue& b) {
  if (a.IsNumber() && b.IsNumber() && a.type() != b.type()) {
    if (a.IsInteger() && b.IsInteger()) return false;  // Integer and Unsigned never hold the same value
    return a.AsDouble() == b.AsDouble();
  }
  return a.value_ == b.value_;
}

}  // namespace serial
