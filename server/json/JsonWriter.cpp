/*
 * Appends JSON tokens to the caller's string. Each key and value first goes through Value(), which
 * decides on a comma from two pieces of state: a stack with one flag per open container, and a
 * note that a key was just written. The order of calls is not checked, so a key must be followed
 * by exactly one value.
 */
#include "server/json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace DevServer {

// A value after a key needs no comma, since the key already took its place in the object. In
// {"a":1,"b":2} the comma is written by Key("b"), not by Int(2). With no container open, nothing
// is written.
void JsonWriter::Value() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  Value();
  out_ += '{';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  if (!first_.empty()) first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Value();
  out_ += '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  if (!first_.empty()) first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  Value();
  AppendString(out_, name);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  Value();
  AppendString(out_, text);
  return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
  Value();
  // The longest int64_t, the lowest negative one, has 20 characters, so the conversion cannot run
  // out of room and its error code is not read.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, end);
  return *this;
}

JsonWriter& JsonWriter::Double(double value) {
  Value();
  if (!std::isfinite(value)) {
    out_ += "null";
    return *this;
  }
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const std::string_view text(digits, static_cast<size_t>(end - digits));
  out_ += text;
  // A whole number keeps a decimal point, so that it reads back as a double.
  if (text.find_first_of(".e") == std::string_view::npos) out_ += ".0";
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  Value();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
  Value();
  out_ += json;
  return *this;
}

namespace {

// Whether one of the eight bytes is a control character, '"' or '\\'.
bool NeedsEscape(uint64_t bytes) {
  constexpr uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
  // Subtracting 1 sets the top bit of a zero byte, and ~x drops bytes that had it set already. The
  // XOR below turns each quote or backslash into such a zero byte; subtracting 0x20 marks control
  // characters the same way. A borrow can mark the neighbouring byte wrongly, but only next to a
  // real hit, so the yes or no stays right. Bytes from 0x80 up count as plain, which lets UTF-8
  // through unchanged.
  const auto zeroIn = [&](uint64_t x) { return (x - ones) & ~x & highs; };
  return (((bytes - ones * 0x20) & ~bytes & highs) | zeroIn(bytes ^ (ones * '"')) | zeroIn(bytes ^ (ones * '\\'))) != 0;
}

}  // namespace

void JsonWriter::AppendString(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  size_t plain = 0;  // start of the run not yet copied
  for (size_t i = 0; i < text.size(); ++i) {
    // Eight plain bytes at a time.
    uint64_t bytes;
    while (i + 8 <= text.size() && (std::memcpy(&bytes, text.data() + i, 8), !NeedsEscape(bytes))) i += 8;
    // The steps of eight can land exactly on the end, where there is no character left to read.
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i]);
    // Plain bytes ahead of a special one, or in a tail shorter than eight, are passed singly and
    // stay in the run to be copied later.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
    }
  }
  out.append(text.data() + plain, text.size() - plain);
  out += '"';
}

}  // namespace DevServer
