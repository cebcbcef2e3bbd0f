/*
 * Guards a track's reads and writes so that an exception from a getter or setter ends that tween's
 * writing, not the frame.
 */
#include "platform/tween/detail/TweenerCore.h"

#include <algorithm>
#include <exception>

#include "platform/engine/core/Log.h"

namespace engine::detail {
namespace {

// Rethrows the exception being handled to learn its type, so call it from inside a catch block;
// elsewhere the bare throw would terminate the program.
void LogContained(const char* what) {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Error(what);
  }
}

}  // namespace

TweenerCore::TweenerCore(std::unique_ptr<TweenTrack> track, double duration)
    : track_(std::move(track)), duration_(std::max(0.0, duration)) {}

void TweenerCore::Startup() {
  if (!TargetAlive() || broken_) return;
  try {
    track_->Capture(relative);
    captured_ = true;
  } catch (...) {
    broken_ = true;
    LogContained("An exception was thrown reading the start of a tween");
  }
}

void TweenerCore::ApplyLocal(double local, GotoMode) {
  if (!captured_ || broken_ || !TargetAlive()) return;
  // 0.5 s into a 2 s loop gives 0.25; a zero duration goes straight to the end value.
  const double progress = duration_ > 0 ? std::clamp(local / duration_, 0.0, 1.0) : 1.0;
  try {
    track_->Apply(progress, ease);
  } catch (...) {
    broken_ = true;
    LogContained("An exception was thrown writing a tween's value");
  }
}

}  // namespace engine::detail
