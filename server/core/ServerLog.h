#pragma once
// The server's log file: one line per event with its UTC time and level.
// Safe to write from any thread. Tokens, keys and passwords are never given to it.
//
// Warnings and errors reach the file at once. Info lines are written to the
// file when the server's thread has finished the work in hand, so that an
// answer is sent before its lines are written (SetFlushScheduler); without a
// scheduler every line is written at once.
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace DevServer {

class ServerLog {
 public:
  ~ServerLog();
  bool Open(const std::string& path);
  void Info(std::string_view message) { Write("INFO", message, false); }
  void Warning(std::string_view message) { Write("WARN", message, true); }
  void Error(std::string_view message) { Write("ERROR", message, true); }

  // `schedule` arranges one call of Flush() soon; it is called once per batch
  // of Info lines, from the thread that writes the first of them.
  void SetFlushScheduler(std::function<void()> schedule);
  // Writes the lines held so far to the file.
  void Flush();

 private:
  void Write(std::string_view level, std::string_view message, bool now);

  std::mutex mutex_;
  std::ofstream file_;
  std::function<void()> schedule_;
  bool flushScheduled_ = false;
};

}  // namespace DevServer
