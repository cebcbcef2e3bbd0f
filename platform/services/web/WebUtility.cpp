/*
 * Encodes a text for a URL in one pass over its bytes, keeping no state between calls.
 */
#include "platform/services/web/WebUtility.h"

namespace engine {

std::string WebUtility::EscapeURL(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The worst case is three characters per byte, so appending never reallocates.
  out.reserve(text.size() * 3);
  // Unsigned, so bytes from 0x80 up give table indexes 0 to 15, not negative ones: 0xC3 splits
  // into 12 and 3, giving "%C3".
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '*';
    if (plain) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace engine
