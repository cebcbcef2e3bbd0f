/*
 * Hands each log line to the registered sinks and to standard error, dropping early the lines
 * nobody takes. One process-wide state holds the sinks, the console settings and a lowest wanted
 * level that is recomputed after every change to them. Writing first checks that level without a
 * lock, then copies the sinks under the mutex and calls them after releasing it. LogCapture is a
 * sink with a list and a mutex of its own, registered for as long as it lives.
 */
#include "platform/engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  LogLevel consoleLevel = LogLevel::Warning;
  bool consoleEnabled = true;
  // The lowest level anyone takes (past Error: none), read without the lock.
  std::atomic<int> lowestWanted{static_cast<int>(LogLevel::Warning)};

  // With the mutex held.
  void Update() {
    // With no sink and the console off this stays at 3, one past Error, so Wants refuses every
    // level; a single sink lowers it to Info, since sinks take lines of all levels.
    int lowest = static_cast<int>(LogLevel::Error) + 1;
    if (consoleEnabled) lowest = static_cast<int>(consoleLevel);
    if (!sinks.empty()) lowest = static_cast<int>(LogLevel::Info);
    lowestWanted.store(lowest, std::memory_order_relaxed);
  }
};

LogState& State() {
  // Built on first use, so code that logs during static initialisation finds it ready.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(const std::exception& error) { Write(LogLevel::Error, error.what()); }

bool Log::Wants(LogLevel level) {
  return static_cast<int>(level) >= State().lowestWanted.load(std::memory_order_relaxed);
}

void Log::Write(LogLevel level, std::string_view message) {
  if (!Wants(level)) return;
  const LogEntry entry{level, std::string(message)};
  std::vector<Sink> sinks;
  bool console;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    // Checked again because a sink lets every level past Wants: with a sink and the default
    // console level, an Info line reaches the sink but not standard error.
    console = s.consoleEnabled && level >= s.consoleLevel;
  }
  // The mutex is free here, so a sink may itself log or add and remove sinks without deadlock.
  for (auto& sink : sinks) sink(entry);
  if (console) std::fprintf(stderr, "%s%s\n", Prefix(level), entry.message.c_str());
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Ids only grow, so the map, ordered by id, yields the sinks in the order they were added.
  const int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  s.Update();
  return id;
}

void Log::RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
  s.Update();
}

void Log::SetConsoleLevel(LogLevel level) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.consoleLevel = level;
  s.Update();
}

void Log::SetConsoleEnabled(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.consoleEnabled = enabled;
  s.Update();
}

LogCapture::LogCapture() {
  sink_ = Log::AddSink([this](const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& e : entries_)
    if (e.level == level) out.push_back(e.message);
  return out;
}

int LogCapture::Count(std::string_view message) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& e : entries_) n += e.message == message;
  return n;
}

int LogCapture::Count(LogLevel level, std::string_view message) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& e : entries_) n += e.level == level && e.message == message;
  return n;
}

bool LogCapture::ContainsFragment(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (auto& e : entries_)
    if (e.message.find(fragment) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
