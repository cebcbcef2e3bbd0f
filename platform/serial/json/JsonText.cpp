/*
 * Builds JSON text in one string, deciding commas and line breaks as each piece arrives. Scalars,
 * keys and opening brackets pass through BeforeValue, which reads the depth and two flags; closing
 * brackets pass through Close. The caller keeps the order: each Begin with its End, one value
 * after each Key.
 */
#include "platform/serial/json/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace serial {

void JsonText::NewLine() {
  out_ += '\n';
  out_.append(static_cast<size_t>(depth_) * 4, ' ');
}

// A value after a key takes no comma or line break, since Key already wrote them before the name;
// a root value takes none either.
void JsonText::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (depth_ == 0) return;
  if (!first_) out_ += ',';
  first_ = false;
  if (pretty_) NewLine();
}

void JsonText::BeginObject() {
  BeforeValue();
  out_ += '{';
  ++depth_;
  first_ = true;
}

void JsonText::BeginArray() {
  BeforeValue();
  out_ += '[';
  ++depth_;
  first_ = true;
}

// The depth drops first so that the bracket lines up with the line that opened it. An empty
// container stays on one line. first_ ends false because the closed container is itself an element
// of its parent.
void JsonText::Close(char bracket) {
  --depth_;
  if (pretty_ && !first_) NewLine();
  out_ += bracket;
  first_ = false;
}

void JsonText::EndObject() { Close('}'); }
void JsonText::EndArray() { Close(']'); }

void JsonText::Key(std::string_view name) {
  BeforeValue();
  Quoted(name);
  out_ += pretty_ ? ": " : ":";
  afterKey_ = true;
}

void JsonText::Null() {
  BeforeValue();
  out_ += "null";
}

void JsonText::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void JsonText::Int(int64_t value) {
  BeforeValue();
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
}

void JsonText::UInt(uint64_t value) {
  BeforeValue();
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
}

void JsonText::Float(float value) {
  // Null calls BeforeValue itself, so this test comes first, or the comma would be written twice.
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
}

void JsonText::Double(double value) {
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.append(buffer, result.ptr);
}

void JsonText::DoubleValue(double value) {
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view digits(buffer, static_cast<size_t>(result.ptr - buffer));
  out_.append(digits);
  // 3.0 comes out as "3" and gains ".0", while 1e+30 is left alone.
  if (digits.find_first_of(".e") == std::string_view::npos) out_ += ".0";
}

void JsonText::String(std::string_view value) {
  BeforeValue();
  Quoted(value);
}

void JsonText::Quoted(std::string_view value) {
  out_ += '"';
  for (char c : value) {
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\b': out_ += "\\b"; break;
      case '\f': out_ += "\\f"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out_ += escape;
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
}

}  // namespace serial
