/*
 * Maps an entry's ever-growing track time to a time within its animation.
 */
#include "platform/anim/skeleton/TrackEntry.h"

#include <cmath>

namespace engine {

TrackEntry::TrackEntry(int trackIndex, SkeletonData::Animation animation, bool loop)
    : animation_(std::move(animation)), trackIndex_(trackIndex), loop_(loop) {}

float TrackEntry::animationTime() const {
  const float duration = animation_.duration;
  // Duration 2 and track time 5 give 1; a zero-length loop stays at 0, avoiding a division by
  // zero.
  if (loop_) return duration > 0 ? std::fmod(trackTime_, duration) : 0;
  return trackTime_ < duration ? trackTime_ : duration;
}

void TrackEntry::ClearHandlers() {
  Start.Clear();
  End.Clear();
  Complete.Clear();
  Event.Clear();
}

}  // namespace engine
