/*
 * Wraps OpenSSL for the keyed and plain digests and does base64 by hand. Encoding runs through
 * Base64Appender, which gathers bytes in group_ and writes four characters for every three bytes;
 * count_ says how many are waiting. Because that state survives between Append calls, pieces may
 * be cut anywhere, but Finish must follow the last one or up to two bytes are missing from the
 * output.
 */
#include "server/core/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <memory>

namespace DevServer {

std::string Crypto::HmacSha256(std::string_view key, std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &length);
  // Built with an explicit length because the raw digest may contain zero bytes.
  return std::string(reinterpret_cast<const char*>(out), length);
}

std::string Crypto::Md5Hex(std::string_view data) {
  // The digest's implementation is fetched once and each thread keeps its
  // context: a lookup per call would cost more than hashing a small value.
  struct MdFree {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
  };
  struct CtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
  };
  static const std::unique_ptr<EVP_MD, MdFree> md5(EVP_MD_fetch(nullptr, "MD5", nullptr));
  thread_local const std::unique_ptr<EVP_MD_CTX, CtxFree> context(EVP_MD_CTX_new());
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The kept context can be reused because initialising it starts a new digest. If the fetch, the
  // allocation or a step fails, the one-shot call hashes the input from the start.
  if (!md5 || !context || EVP_DigestInit_ex(context.get(), md5.get(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char hex[] = "0123456789abcdef";
  std::string text(2 * length, '0');
  for (unsigned int i = 0; i < length; ++i) {
    text[2 * i] = hex[digest[i] >> 4];
    text[2 * i + 1] = hex[digest[i] & 15];
  }
  return text;
}

bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Differences are gathered over the full length instead of stopping at the first, so timing does
  // not show how many leading bytes matched. Only a length mismatch returns early.
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

std::string Crypto::Base64Encode(std::string_view bytes, bool urlSafe) {
  std::string out;
  // Rounds up to whole groups: 4 bytes reserve 8 characters. The URL-safe form may use fewer.
  out.reserve((bytes.size() + 2) / 3 * 4);
  Base64Appender appender(out, urlSafe);
  appender.Append(bytes);
  appender.Finish();
  return out;
}

Base64Appender::Base64Appender(std::string& out, bool urlSafe)
    : out_(out),
      alphabet_(urlSafe ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
                        : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
      urlSafe_(urlSafe) {}

void Base64Appender::Append(std::string_view bytes) {
  for (char c : bytes) Put(static_cast<unsigned char>(c));
}

void Base64Appender::Flush() {
  // Cuts 24 bits into four 6-bit indexes: "Man" is 0x4D616E, giving 19, 22, 5, 46 and so "TWFu".
  // The first needs no mask, as group_ holds just three bytes here.
  const char quad[4] = {alphabet_[group_ >> 18], alphabet_[(group_ >> 12) & 63], alphabet_[(group_ >> 6) & 63],
                        alphabet_[group_ & 63]};
  out_.append(quad, 4);
  group_ = 0;
  count_ = 0;
}

void Base64Appender::Finish() {
  const int rest = count_;
  if (rest == 0) return;
  // Moves the leftover bytes to the top of a 24-bit group, as if zeros followed. "M" (0x4D)
  // becomes 0x4D0000, indexes 19 and 16, so "TQ" and, in the standard alphabet, "==".
  const unsigned v = group_ << (8 * (3 - rest));
  out_ += alphabet_[v >> 18];
  out_ += alphabet_[(v >> 12) & 63];
  if (rest == 2) out_ += alphabet_[(v >> 6) & 63];
  if (!urlSafe_) out_.append(static_cast<size_t>(3 - rest), '=');
  group_ = 0;
  count_ = 0;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  // A single leftover character carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+' || c == '-') v = 62;
    else if (c == '/' || c == '_') v = 63;
    else return std::nullopt;
    // Bits already used shift off the top, which is well defined for an unsigned type, so the
    // buffer needs no clearing.
    buffer = (buffer << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // For "TQ" the buffer is 0x4D0 with 12 bits; dropping the low 4 leaves 0x4D, "M". Bits left
      // at the end are ignored.
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return out;
}

}  // namespace DevServer
