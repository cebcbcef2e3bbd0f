/*
 * Parses JSON text into a tree of JsonValue, writes such a tree back as text, and gives checked
 * access to its parts. The parser is a recursive descent over one moving pointer: each method
 * starts on the first byte of its construct and leaves the pointer just past it, or throws with
 * the byte offset. Writing walks the tree recursively into a JsonText. The accessors read one
 * variant and throw when it holds another type, while Find and the key lookup treat a missing
 * member as an ordinary result.
 */
#include "platform/serial/json/JsonValue.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include "platform/engine/core/Exceptions.h"
#include "platform/serial/core/SerializationException.h"
#include "platform/serial/json/JsonText.h"

namespace serial {
namespace {

// A strict JSON reader (RFC 8259, UTF-8) that builds the value in one pass
// over the text, bounding the depth.
class Parser {
 public:
  explicit Parser(std::string_view text) : p_(text.data()), end_(text.data() + text.size()), begin_(p_) {}

  // Value neither skips blanks before itself nor after, so the callers do it around each call.
  // Text left after the root is an error, which also catches input such as "1 2".
  JsonValue Document() {
    // A byte order mark may lead the text.
    if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;
    Space();
    JsonValue root = Value(0);
    Space();
    if (p_ != end_) Fail("unexpected text after the value");
    return root;
  }

 private:
  // The offset counts from the start of the text, a byte order mark included.
  [[noreturn]] void Fail(std::string_view what) const {
    throw SerializationException("JSON parse error: " + std::string(what) + " at byte " +
                                 std::to_string(p_ - begin_));
  }

  void Space() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  // Only the word itself is compared. In "truex" the x is left over, and whoever called Value
  // rejects it as an unexpected character.
  void Expect(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
      Fail("invalid literal");
    p_ += word.size();
  }

  // The first byte alone picks the kind of value. Anything unknown goes to Number, which reports
  // it as an invalid value. The depth counts the containers around this value, so the root is at 0
  // and a root object at 1.
  JsonValue Value(int depth) {
    if (p_ == end_) Fail("unexpected end of text");
    switch (*p_) {
      case '{': return Object(depth + 1);
      case '[': return Array(depth + 1);
      case '"': return JsonValue(String());
      case 't': Expect("true"); return JsonValue(true);
      case 'f': Expect("false"); return JsonValue(false);
      case 'n': Expect("null"); return JsonValue();
      default: return Number();
    }
  }

  // Each nested container costs a few stack frames, so this limit keeps deeply nested text from
  // exhausting the stack.
  void Nest(int depth) const {
    if (depth > JsonValue::MaxDepth) Fail("JSON nesting deeper than " + std::to_string(JsonValue::MaxDepth));
  }

  JsonValue Object(int depth) {
    Nest(depth);
    ++p_;
    JsonValue::Members members;
    Space();
    // An empty object is accepted only here. After a comma the loop demands another name, so
    // {"a":1,} fails.
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return JsonValue::MakeObject(std::move(members));
    }
    for (;;) {
      Space();
      if (p_ == end_ || *p_ != '"') Fail("a member name expected");
      std::string key = String();
      Space();
      if (p_ == end_ || *p_ != ':') Fail("':' expected");
      ++p_;
      Space();
      // Repeated names are all kept, in text order; Find later picks the last of them.
      members.emplace_back(std::move(key), Value(depth));
      Space();
      if (p_ == end_) Fail("unexpected end of text");
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != '}') Fail("',' or '}' expected");
      ++p_;
      return JsonValue::MakeObject(std::move(members));
    }
  }

  JsonValue Array(int depth) {
    Nest(depth);
    ++p_;
    JsonValue::Items items;
    Space();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return JsonValue::MakeArray(std::move(items));
    }
    for (;;) {
      Space();
      // After a comma a value must follow, so in [1,] the bracket reaches Number and fails there.
      items.push_back(Value(depth));
      Space();
      if (p_ == end_) Fail("unexpected end of text");
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != ']') Fail("',' or ']' expected");
      ++p_;
      return JsonValue::MakeArray(std::move(items));
    }
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // Checks the JSON grammar by hand, because from_chars follows slightly different rules, and only
  // then converts the span from start to p_. Whole numbers become integers when they fit 64 bits,
  // everything else a double.
  JsonValue Number() {
    const char* start = p_;
    const bool negative = p_ != end_ && *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !Digit(*p_)) Fail("invalid value");
    // The power of ten of the first significant digit, to tell an overflow
    // from an underflow.
    int64_t magnitude = 0;
    const char* digits = p_;
    // A leading zero stands alone: for "01" the number ends after the 0 and the caller fails on
    // the 1.
    if (*p_ == '0') ++p_;
    else
      while (p_ != end_ && Digit(*p_)) ++p_;
    const bool zeroStart = *digits == '0';
    if (!zeroStart) magnitude = p_ - digits;
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (p_ == end_ || !Digit(*p_)) Fail("a digit expected after '.'");
      const char* fraction = p_;
      while (p_ != end_ && *p_ == '0') ++p_;
      // The zeros after the point count downwards: 0.001 gives -2, while 123.4 has given 3 from
      // its whole digits.
      if (zeroStart) magnitude = -(p_ - fraction);
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      bool negativeExponent = false;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) negativeExponent = *p_++ == '-';
      if (p_ == end_ || !Digit(*p_)) Fail("a digit expected in the exponent");
      int64_t exponent = 0;
      // The cap keeps an exponent of any length from overflowing the integer; at 1,000,000,000 it
      // is already far outside the range of a double.
      for (; p_ != end_ && Digit(*p_); ++p_) exponent = std::min<int64_t>(exponent * 10 + (*p_ - '0'), 1'000'000'000);
      magnitude += negativeExponent ? -exponent : exponent;
    }
    // An integer that does not fit falls through to the double below: 18446744073709551616 becomes
    // about 1.8446744073709552e19.
    if (whole) {
      if (negative) {
        int64_t value = 0;
        if (std::from_chars(start, p_, value).ec == std::errc()) return JsonValue(value);
      } else {
        uint64_t value = 0;
        if (std::from_chars(start, p_, value).ec == std::errc()) return JsonValue(value);
      }
    }
    // A fraction, an exponent or an integer past 64 bits.
    double value = 0;
    const auto [last, ec] = std::from_chars(start, p_, value);
    // from_chars reports both directions with this one code and leaves value unset, so magnitude
    // decides. 1e400 gives 401 and fails; 1e-400 gives -399 and becomes a zero that keeps its
    // sign.
    if (ec == std::errc::result_out_of_range) {
      if (magnitude > 0) Fail("a number too large for a double");
      value = negative ? -0.0 : 0.0;
    } else if (ec != std::errc() || last != p_) {
      Fail("invalid number");
    }
    return JsonValue(value);
  }

  unsigned Hex4() {
    // Checked once here, so the loop can read four bytes without testing for the end.
    if (end_ - p_ < 4) Fail("four hex digits expected after \\u");
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *p_++;
      code <<= 4;
      if (c >= '0' && c <= '9') code |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') code |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') code |= static_cast<unsigned>(c - 'A' + 10);
      else Fail("four hex digits expected after \\u");
    }
    return code;
  }

  // Splits the code point into groups of six bits behind a lead byte that tells the length: U+20AC
  // becomes E2 82 AC.
  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // Entered just past the backslash; appends the decoded character to out.
  void Escape(std::string& out) {
    if (p_ == end_) Fail("unexpected end of text");
    switch (*p_++) {
      case '"': out += '"'; return;
      case '\\': out += '\\'; return;
      case '/': out += '/'; return;
      case 'b': out += '\b'; return;
      case 'f': out += '\f'; return;
      case 'n': out += '\n'; return;
      case 'r': out += '\r'; return;
      case 't': out += '\t'; return;
      case 'u': break;
      default: Fail("invalid escape");
    }
    unsigned code = Hex4();
    if (code >= 0xDC00 && code <= 0xDFFF) Fail("a low surrogate without its high one");
    // A character above U+FFFF is written as two escapes that carry ten bits each. D83D and DE00
    // give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') Fail("a high surrogate without its low one");
      p_ += 2;
      const unsigned low = Hex4();
      if (low < 0xDC00 || low > 0xDFFF) Fail("a high surrogate without its low one");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
  }

  // One UTF-8 sequence of two to four bytes, checked as well-formed.
  void Multibyte() {
    // char may be signed, so the range tests below need the bytes as unsigned.
    const auto byte = [&](ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    const unsigned char lead = byte(0);
    int length = 0;
    // Some leads narrow the range of the second byte. E0 and F0 raise the lower bound to refuse
    // overlong forms, ED lowers the upper one to refuse surrogates, and F4 does so to stay within
    // U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) length = 3;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else Fail("invalid UTF-8");
    // Must come before the bytes after the lead are read, since the sequence may be cut off by the
    // end of the text.
    if (end_ - p_ < length) Fail("invalid UTF-8");
    if (byte(1) < low || byte(1) > high) Fail("invalid UTF-8");
    for (int i = 2; i < length; ++i)
      if (byte(i) < 0x80 || byte(i) > 0xBF) Fail("invalid UTF-8");
    p_ += length;
  }

  // Serves both member names and string values, and starts on the opening quote. Plain stretches
  // are copied in one append; only a quote, a backslash, a control character or the end of the
  // text breaks a run.
  std::string String() {
    ++p_;
    std::string out;
    for (;;) {
      const char* run = p_;
      while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) {
        if (static_cast<unsigned char>(*p_) < 0x80) ++p_;
        else Multibyte();
      }
      out.append(run, p_);
      if (p_ == end_) Fail("unterminated string");
      if (*p_ == '"') {
        ++p_;
        return out;
      }
      // A control character below 0x20 stops the run as well, and JSON allows it only in escaped
      // form.
      if (*p_ != '\\') Fail("a control character in a string");
      ++p_;
      Escape(out);
    }
  }

  const char* p_;
  const char* end_;
  const char* begin_;
};

// Members go out in their stored order, repeated names included.
void Write(const JsonValue& value, JsonText& out) {
  switch (value.type()) {
    case JsonValue::Type::Null: out.Null(); break;
    case JsonValue::Type::Bool: out.Bool(value.AsBool()); break;
    case JsonValue::Type::Integer: out.Int(value.AsInt64()); break;
    case JsonValue::Type::Unsigned: out.UInt(value.AsUInt64()); break;
    // DoubleValue rather than Double, so that 3.0 is written as "3.0" and parses back as a double
    // instead of an integer.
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

// Being noreturn, it lets the accessors end with this call and no return value.
[[noreturn]] void WrongType(const char* wanted) {
  throw engine::InvalidOperationException(std::string("the JSON value is not ") + wanted);
}

}  // namespace

// Values that fit int64_t are stored as Integer, so Unsigned holds only those above its maximum: 5
// is Integer, 9223372036854775808 is Unsigned. Comparison relies on this split.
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

JsonValue JsonValue::Parse(std::string_view text) { return Parser(text).Document(); }

std::string JsonValue::Dump(bool pretty) const {
  JsonText out(pretty);
  Write(*this, out);
  return out.Take();
}

// Places this value inside a text already being written; out adds the comma or indentation it
// needs there.
void JsonValue::WriteTo(JsonText& out) const { Write(*this, out); }

bool JsonValue::AsBool() const {
  if (const bool* value = std::get_if<bool>(&value_)) return *value;
  WrongType("a boolean");
}

// No conversion takes place: a double such as 3.0 throws, and so does an Unsigned, which is too
// large by definition.
int64_t JsonValue::AsInt64() const {
  if (const int64_t* value = std::get_if<int64_t>(&value_)) return *value;
  WrongType("a 64-bit integer");
}

uint64_t JsonValue::AsUInt64() const {
  if (const uint64_t* value = std::get_if<uint64_t>(&value_)) return *value;
  // Non-negative numbers up to the int64_t maximum are stored as Integer, so they have to be
  // accepted here too.
  if (const int64_t* value = std::get_if<int64_t>(&value_); value && *value >= 0)
    return static_cast<uint64_t>(*value);
  WrongType("an unsigned 64-bit integer");
}

// Takes all three number types; integers beyond 2^53 may be rounded.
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

// Scalars, strings and null count as 0 rather than throwing.
size_t JsonValue::size() const {
  if (const Items* items = std::get_if<Items>(&value_)) return items->size();
  if (const Members* members = std::get_if<Members>(&value_)) return members->size();
  return 0;
}

// Throws for a value that is not an array and for an index past the end, unlike the lookup by key.
const JsonValue& JsonValue::operator[](size_t index) const {
  const Items& all = items();
  if (index >= all.size()) throw engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
  return all[index];
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  const Members* all = std::get_if<Members>(&value_);
  if (!all) return nullptr;
  // Searching from the back makes the last of several equal names win. A value that is not an
  // object simply has no members to find.
  for (auto member = all->rbegin(); member != all->rend(); ++member)
    if (member->first == key) return &member->second;
  return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) {
  // The const search does the work; since this object is not const, the constness it added can be
  // cast away.
  return const_cast<JsonValue*>(static_cast<const JsonValue*>(this)->Find(key));
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  // One shared null stands in for a missing member, so the reference stays valid and lookups can
  // be chained: value["a"]["b"] is null when "a" is absent.
  static const JsonValue null;
  const JsonValue* found = Find(key);
  return found ? *found : null;
}

// A null turns into an object first. On any other value that is not an object, Find returns
// nullptr and members() then throws. With repeated names, the last one is replaced, the same one
// that Find returns.
void JsonValue::Set(std::string key, JsonValue value) {
  if (IsNull()) value_ = Members();
  if (JsonValue* found = Find(key)) {
    *found = std::move(value);
    return;
  }
  members().emplace_back(std::move(key), std::move(value));
}

// A null turns into an array first; any other value that is not an array makes items() throw.
void JsonValue::Append(JsonValue value) {
  if (IsNull()) value_ = Items();
  items().push_back(std::move(value));
}

bool operator==(const JsonValue& a, const JsonValue& b) {
  if (a.IsNumber() && b.IsNumber() && a.type() != b.type()) {
    if (a.IsInteger() && b.IsInteger()) return false;  // Integer and Unsigned never hold the same value
    // An integer and a double are compared as doubles, so 1 equals 1.0.
    return a.AsDouble() == b.AsDouble();
  }
  // Containers compare element by element through this same operator, so [1] equals [1.0]. Objects
  // with the same members in another order are not equal.
  return a.value_ == b.value_;
}

}  // namespace serial
