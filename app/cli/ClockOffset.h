#pragma once
// How far the front end's clock runs ahead of the real one: the time the
// player spent away with `leave`. It is kept in the data folder
// ("clock-offset.txt", seconds as invariant text), so that a restart goes on
// from where `leave` took the game instead of from the real time.
#include <string>

#include "platform/engine/time/TimeSpan.h"

namespace App {

class ClockOffset {
 public:
  static constexpr const char* FileName = "clock-offset.txt";
  // The longest offset kept: a hundred years, as `leave` accepts.
  static constexpr double MaxSeconds = 100.0 * 365 * 24 * 3600;

  explicit ClockOffset(std::string dataDir);

  // The offset of the file; zero when there is none, and zero with a warning
  // in the log when it cannot be read or holds no offset in range.
  engine::TimeSpan Load() const;
  // Writes the offset (whole, through a temporary file); false with a warning
  // when it cannot.
  bool Save(engine::TimeSpan offset) const;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace App
