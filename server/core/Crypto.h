#pragma once
// The few primitives the server needs: HMAC-SHA256 for the session tokens,
// MD5 for storage versions, base64 in both alphabets.
#include <optional>
#include <string>
#include <string_view>

namespace DevServer {

class Crypto {
 public:
  static std::string HmacSha256(std::string_view key, std::string_view data);  // raw bytes
  static std::string Md5Hex(std::string_view data);
  static bool ConstantTimeEquals(std::string_view a, std::string_view b);

  // Standard alphabet with padding, or the URL-safe one without.
  static std::string Base64Encode(std::string_view bytes, bool urlSafe = false);
  // Accepts either alphabet, with or without padding; nothing on bad input.
  static std::optional<std::string> Base64Decode(std::string_view text);
};

}  // namespace DevServer
