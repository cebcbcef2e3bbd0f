#pragma once
// Lines handed from the terminal's reader thread to the main thread.
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace App {

class LineQueue {
 public:
  void Push(std::string line);
  // No more lines will come (end of input).
  void Close();
  std::optional<std::string> TryPop();
  // Closed and empty.
  bool Finished() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  bool closed_ = false;
};

}  // namespace App
