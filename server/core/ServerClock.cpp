/*
 * Reads the system clock in whole Unix seconds, shifted by an adjustable offset, and turns such
 * seconds into UTC text.
 */
#include "server/core/ServerClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace DevServer {

int64_t ServerClock::NowSeconds() const {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(now).count() + offset_.load();
}

std::string ServerClock::FormatRfc3339(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[64];
  // tm counts years from 1900 and months from 0, so January 2026 arrives here as 126 and 0.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

}  // namespace DevServer
