#pragma once
// Fresh identifiers: user, session and match ids (lowercase UUID v4) and the
// random ten-letter user names that serve as invite codes. Seeded from the
// system's entropy, never from the slot seed.
#include <mutex>
#include <random>
#include <string>
#include <string_view>

namespace DevServer {

class IdGenerator {
 public:
  IdGenerator();
  std::string NewUuid();
  std::string NewUsername();  // ten letters [a-zA-Z]

  static bool IsUuid(std::string_view text);
  static constexpr std::string_view NilUuid = "00000000-0000-0000-0000-000000000000";

 private:
  std::mutex mutex_;
  std::mt19937_64 engine_;
};

}  // namespace DevServer
