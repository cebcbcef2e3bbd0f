/*
 * Appends timestamped lines to a file and decides when they are flushed. Write flushes urgent
 * lines itself and otherwise asks the scheduler for a later Flush, with flushScheduled_ limiting
 * that to one request per batch. One mutex guards the file, the scheduler and the flag.
 */
#include "server/core/ServerLog.h"

#include <chrono>

#include "server/core/ServerClock.h"

namespace DevServer {

ServerLog::~ServerLog() { Flush(); }

bool ServerLog::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  file_.open(path, std::ios::app);
  return file_.is_open();
}

void ServerLog::SetFlushScheduler(std::function<void()> schedule) {
  std::lock_guard lock(mutex_);
  schedule_ = std::move(schedule);
  if (!schedule_) {
    if (file_.is_open()) file_.flush();
    flushScheduled_ = false;
  }
}

void ServerLog::Flush() {
  std::lock_guard lock(mutex_);
  flushScheduled_ = false;
  if (file_.is_open()) file_.flush();
}

void ServerLog::Write(std::string_view level, std::string_view message, bool now) {
  const auto time = std::chrono::system_clock::now();
  const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  std::string line = ServerClock::FormatRfc3339(ms / 1000);
  // The milliseconds go before the final Z. Adding 1000 and dropping the first digit pads them: 7
  // becomes 1007, then 007.
  line.insert(line.size() - 1, "." + std::to_string(1000 + ms % 1000).substr(1));
  line += ' ';
  line += level;
  line += ' ';
  for (char c : message) line += (c == '\n' || c == '\r') ? ' ' : c;
  line += '\n';
  std::function<void()> schedule;
  {
    std::lock_guard lock(mutex_);
    if (!file_.is_open()) return;
    file_ << line;
    if (now || !schedule_) {
      file_.flush();
    } else if (!flushScheduled_) {
      flushScheduled_ = true;
      schedule = schedule_;
    }
  }
  // Called after the mutex is released, because a scheduler that ran Flush directly would
  // otherwise lock it twice.
  if (schedule) schedule();
}

}  // namespace DevServer
