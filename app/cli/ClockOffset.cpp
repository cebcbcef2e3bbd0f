/*
 * Keeps one number of seconds in a text file between runs of the game. Save writes a sibling file
 * and renames it over the real one, and Load reads it back at the next start, turning each failure
 * it detects into a zero offset so that the game can still start.
 */
#include "app/cli/ClockOffset.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/NumberParsing.h"
#include "platform/engine/core/StringFormat.h"

namespace App {

namespace fs = std::filesystem;

ClockOffset::ClockOffset(std::string dataDir) : path_((fs::path(dataDir) / FileName).string()) {}

engine::TimeSpan ClockOffset::Load() const {
  std::error_code ec;
  if (!fs::exists(path_, ec)) return {};
  std::ifstream in(path_);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // An empty file sets the fail bit of text, not of in, so it passes this check and is left to the
  // parser.
  if (!in) {
    engine::Log::Warning("hotel: cannot read " + path_ + "; the clock runs at the real time");
    return {};
  }
  double seconds = 0;
  try {
    seconds = engine::ParseDecimalDouble(text.str());
  } catch (const std::exception&) {
    // NAN fails the test below, so unreadable text and out-of-range numbers share one warning.
    seconds = NAN;
  }
  if (!std::isfinite(seconds) || seconds < 0 || seconds > MaxSeconds) {
    engine::Log::Warning("hotel: " + path_ + " holds no clock offset in seconds; the clock runs at the real time");
    return {};
  }
  return engine::TimeSpan::FromSeconds(seconds);
}

bool ClockOffset::Save(engine::TimeSpan offset) const {
  const std::string temporary = path_ + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    // Cut to MaxSeconds, because Load refuses anything larger.
    out << engine::ToString(std::min(offset.TotalSeconds(), MaxSeconds)) << "\n";
    if (!out) {
      engine::Log::Warning("hotel: cannot write " + temporary + "; a restart will not keep the time away");
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, path_, ec);
  if (ec) {
    engine::Log::Warning("hotel: cannot write " + path_ + " (" + ec.message() + "); a restart will not keep the time away");
    return false;
  }
  return true;
}

}  // namespace App
