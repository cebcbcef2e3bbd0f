#pragma once
// The engine's log written to a file (hotel.log in the data folder) instead
// of the terminal, for as long as it lives. Lines from any thread.
#include <cstdio>
#include <mutex>
#include <string>

namespace App {

class LogFile {
 public:
  // The file is started anew; a file that cannot be opened leaves the log
  // where it was (isOpen false).
  explicit LogFile(const std::string& path);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool isOpen() const { return file_ != nullptr; }

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  int sink_ = 0;
};

}  // namespace App
