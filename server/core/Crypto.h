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

// Appends the base64 of the bytes it is given, piece by piece, to a string:
// what Crypto::Base64Encode makes of all the pieces at once, once finished.
class Base64Appender {
 public:
  explicit Base64Appender(std::string& out, bool urlSafe = false);
  void Append(std::string_view bytes);
  // The last one or two bytes and the padding.
  void Finish();

 private:
  void Put(unsigned char byte) {
    group_ = (group_ << 8) | byte;
    if (++count_ == 3) Flush();
  }
  void Flush();

  std::string& out_;
  const char* alphabet_;
  bool urlSafe_;
  unsigned group_ = 0;
  int count_ = 0;
};

}  // namespace DevServer
