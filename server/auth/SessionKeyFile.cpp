/*
 * Makes sure the options hold both signing keys, taking them from the configuration, from the key
 * file or from fresh random bytes, in that order. Ensure has to succeed before tokens are issued,
 * because SessionTokens refuses to sign with an empty key. The options are changed only on the
 * Loaded and Generated paths, so a failure leaves them as they were.
 */
#include "server/auth/SessionKeyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>
#include <sstream>
#include <stdexcept>

#include "server/core/ServerOptions.h"

namespace DevServer {

std::string SessionKeyFile::NewKey() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a session key");
  static const char* digits = "0123456789abcdef";
  std::string key;
  for (unsigned char b : bytes) {
    // High half first, so byte 0xA3 becomes "a3" and 32 bytes give 64 characters. That text
    // itself, not the bytes behind it, serves as the HMAC key.
    key += digits[b >> 4];
    key += digits[b & 15];
  }
  return key;
}

SessionKeyFile::Outcome SessionKeyFile::Ensure(ServerOptions& options, std::string& error) {
  if (options.HasSessionKeys()) return Outcome::Configured;
  const std::filesystem::path path = std::filesystem::path(options.dataDir) / FileName;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    // Only the owner may read the keys, whoever made the file.
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    std::ifstream in(path);
    // With exceptions off, malformed or empty input yields a discarded value, which fails the
    // is_object test below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const bool usable = j.is_object() && j.contains("sessionKey") && j["sessionKey"].is_string() &&
                        j.contains("refreshKey") && j["refreshKey"].is_string() &&
                        !j["sessionKey"].get<std::string>().empty() && !j["refreshKey"].get<std::string>().empty();
    // Stops instead of replacing the file, since new keys would invalidate the tokens signed with
    // the old ones.
    if (!usable) {
      error = path.string() + " is unreadable; remove it to make new session keys";
      return Outcome::Failed;
    }
    // Each key is filled separately, so a configured one wins: with only sessionKey configured,
    // the file supplies refreshKey and its own sessionKey is ignored.
    if (options.sessionKey.empty()) options.sessionKey = j["sessionKey"].get<std::string>();
    if (options.refreshKey.empty()) options.refreshKey = j["refreshKey"].get<std::string>();
    return Outcome::Loaded;
  }
  nlohmann::json j = nlohmann::json::object();
  try {
    j["sessionKey"] = NewKey();
    j["refreshKey"] = NewKey();
  } catch (const std::exception& e) {
    error = e.what();
    return Outcome::Failed;
  }
  const std::string text = j.dump();
  // Made with the owner's permissions only, never readable in between.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // O_EXCL makes this fail if the file has appeared since the exists test, so keys just written by
  // another process are not overwritten.
  if (fd < 0) {
    error = "cannot make " + path.string();
    return Outcome::Failed;
  }
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Closed even after a short write, so the descriptor does not leak; close can itself report a
  // write error.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    // A partial file left behind would make the next start fail as unreadable.
    std::filesystem::remove(path, ec);
    error = "cannot write " + path.string();
    return Outcome::Failed;
  }
  if (options.sessionKey.empty()) options.sessionKey = j["sessionKey"].get<std::string>();
  if (options.refreshKey.empty()) options.refreshKey = j["refreshKey"].get<std::string>();
  return Outcome::Generated;
}

}  // namespace DevServer
