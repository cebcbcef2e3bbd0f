#pragma once
// The session and refresh keys a server without configured keys signs with:
// random keys made at its first start and kept in "session-keys.json" of its
// data folder, readable and writable by the owner only.
#include <string>

namespace DevServer {

struct ServerOptions;

class SessionKeyFile {
 public:
  static constexpr const char* FileName = "session-keys.json";

  enum class Outcome { Configured, Loaded, Generated, Failed };

  // Fills the keys `options` lacks from the file, making the file (and new
  // random keys) when there is none. `error` says why on Failed.
  static Outcome Ensure(ServerOptions& options, std::string& error);
  // A new random key: 32 bytes from the system's generator, as hex.
  static std::string NewKey();
};

}  // namespace DevServer
