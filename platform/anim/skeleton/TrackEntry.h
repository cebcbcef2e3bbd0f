#pragma once
// One animation placed on a track of an AnimationState: its timing (delay,
// track time, time scale, looping, an optional end time) and its events.
//   Start     when it becomes the track's current animation;
//   Complete  each time it reaches its end (every loop when looping);
//   End       when it leaves its track (replaced, cleared, or past trackEnd);
//   Event     for each timeline event it passes.
// A non-looping animation that reaches its end holds its last pose and stays
// current (Complete fires once); End comes when something replaces it.
#include <limits>
#include <memory>
#include <string>

#include "platform/anim/skeleton/SkeletonData.h"
#include "platform/engine/core/Event.h"

namespace engine {

class AnimationState;

class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
 public:
  using EntryEvent = ::engine::Event<TrackEntry*>;
  using TimelineEvent = ::engine::Event<TrackEntry*, const SkeletonData::EventData&>;

  TrackEntry(int trackIndex, SkeletonData::Animation animation, bool loop);

  const SkeletonData::Animation& animation() const { return animation_; }
  const std::string& animationName() const { return animation_.name; }
  int trackIndex() const { return trackIndex_; }

  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Seconds before the animation starts playing. For a queued entry: the
  // previous entry's track time at which this one takes over.
  float delay() const { return delay_; }
  void SetDelay(float delay) { delay_ = delay; }
  // Seconds played, scaled by the time scales; grows past the end.
  float trackTime() const { return trackTime_; }
  void SetTrackTime(float time) {
    trackTime_ = time;
    if (time < animation_.duration) completed_ = false;
  }
  // Track time at which the entry ends by itself (never by default).
  float trackEnd() const { return trackEnd_; }
  void SetTrackEnd(float time) { trackEnd_ = time; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  float animationEnd() const { return animation_.duration; }
  // The time within the animation: wraps when looping, holds at the end otherwise.
  float animationTime() const;
  bool IsComplete() const { return trackTime_ >= animation_.duration; }
  // The entry queued to follow this one, if any.
  TrackEntry* next() const { return next_.get(); }

  EntryEvent Start;
  EntryEvent End;
  EntryEvent Complete;
  TimelineEvent Event;

 private:
  friend class AnimationState;
  void ClearHandlers();

  SkeletonData::Animation animation_;
  int trackIndex_;
  bool loop_;
  float delay_ = 0;
  float trackTime_ = 0;
  float trackEnd_ = std::numeric_limits<float>::max();
  float timeScale_ = 1;
  bool applied_ = false;    // advanced at least once
  bool completed_ = false;  // a non-looping entry reported Complete
  std::shared_ptr<TrackEntry> next_;
};

}  // namespace engine
