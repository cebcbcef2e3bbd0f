#pragma once
// Wall-clock time of the server in Unix seconds, with an offset that tests move
// forward to let tokens expire without waiting.
#include <atomic>
#include <cstdint>
#include <string>

namespace DevServer {

class ServerClock {
 public:
  int64_t NowSeconds() const;
  void Advance(int64_t seconds) { offset_ += seconds; }

  // "2026-01-02T03:04:05Z"
  static std::string FormatRfc3339(int64_t unixSeconds);

 private:
  std::atomic<int64_t> offset_{0};
};

}  // namespace DevServer
