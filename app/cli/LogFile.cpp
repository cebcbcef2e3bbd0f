/*
 * Redirects the engine's log to a file for the lifetime of one object. The constructor registers a
 * sink and silences the console, the destructor undoes both, and neither happens when the file did
 * not open.
 */
#include "app/cli/LogFile.h"

#include <chrono>
#include <ctime>

#include "platform/engine/core/Log.h"

namespace App {
namespace {

const char* LevelName(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Info: return "info";
    case engine::LogLevel::Warning: return "warning";
    case engine::LogLevel::Error: return "error";
  }
  return "";
}

// The wall-clock time of the line (not the game's clock, which scripts move).
std::string Stamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  // The remainder is the part within the second: 1700000123007 gives 7, printed as .007.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[40];
  const size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(buffer + n, sizeof buffer - n, ".%03d", static_cast<int>(ms));
  return buffer;
}

}  // namespace

LogFile::LogFile(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return;
  sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) {
    const std::string stamp = Stamp();
    // Keeps lines from different threads whole; the flush gets each one out at once.
    std::lock_guard lock(mutex_);
    std::fprintf(file_, "%s %s: %s\n", stamp.c_str(), LevelName(e.level), e.message.c_str());
    std::fflush(file_);
  });
  engine::Log::SetConsoleEnabled(false);
}

LogFile::~LogFile() {
  if (!file_) return;
  // Removed before the file is closed, since the sink writes through file_.
  engine::Log::RemoveSink(sink_);
  engine::Log::SetConsoleEnabled(true);
  std::lock_guard lock(mutex_);
  std::fclose(file_);
}

}  // namespace App
