#pragma once
// The server's log file: one line per event with its UTC time and level.
// Safe to write from any thread. Tokens, keys and passwords are never given to it.
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

namespace DevServer {

class ServerLog {
 public:
  bool Open(const std::string& path);
  void Info(std::string_view message) { Write("INFO", message); }
  void Warning(std::string_view message) { Write("WARN", message); }
  void Error(std::string_view message) { Write("ERROR", message); }

 private:
  void Write(std::string_view level, std::string_view message);

  std::mutex mutex_;
  std::ofstream file_;
};

}  // namespace DevServer
