/*
 * Appends text to a buffer as a quoted JSON string. AppendString scans for bytes that cannot stand
 * as they are and copies the stretches between them in one go, asking Utf8Sequence whether a
 * non-ASCII byte starts a valid character, which is then kept unescaped.
 */
#include "platform/net/detail/JsonWrite.h"

namespace engine::net::detail::json {
namespace {

// The length of the valid UTF-8 sequence at `i` (2 to 4 bytes), or 0.
size_t Utf8Sequence(std::string_view s, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = at(i);
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  // 0xC0 and 0xC1 are left out because they could only start overlong forms. The narrowed second
  // byte bars the other overlong forms after E0 and F0, and values above U+10FFFF after F4.
  if (c >= 0xC2 && c <= 0xDF) length = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid.
  if (i + length > s.size()) return 0;
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  return length;
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  size_t plain = 0;  // start of the run not copied yet
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      if (const size_t n = Utf8Sequence(text, i)) {
        i += n;
        continue;
      }
    }
    // Flushes the pending run before the replacement for this byte.
    out.append(text.data() + plain, i - plain);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 15];
        } else {
          out += "\xEF\xBF\xBD";  // a byte that starts no valid sequence
        }
    }
    ++i;
    plain = i;
  }
  // Copies the last run, which is the whole text when nothing was replaced.
  out.append(text.data() + plain, text.size() - plain);
  out += '"';
}

}  // namespace engine::net::detail::json
