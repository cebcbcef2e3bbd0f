#pragma once
// The engine's log. Lines carry a level; sinks receive them on the thread that
// logged. By default warnings and errors go to standard error; the terminal
// front end sends everything to a file instead, tests capture lines.
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // An exception contained by the engine: its message as an error line.
  static void Exception(const std::exception& error);
  static void Write(LogLevel level, std::string_view message);
  // Whether a line of this level reaches a sink or the console: a caller
  // with a costly line to make asks first.
  static bool Wants(LogLevel level);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Lines at or above this level reach standard error when no sink is set.
  static void SetConsoleLevel(LogLevel level);
  static void SetConsoleEnabled(bool enabled);
};

// Records every line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Messages(LogLevel level) const;
  // Number of lines equal to `message` (any level, or the given one).
  int Count(std::string_view message) const;
  int Count(LogLevel level, std::string_view message) const;
  bool Contains(std::string_view message) const { return Count(message) > 0; }
  // True when some line contains `fragment`.
  bool ContainsFragment(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  int sink_;
};

}  // namespace engine
