#pragma once
// The tracks of a skeleton's animations, as the skeletal animation runtime
// plays them: each track has one current entry and a queue of entries that
// follow it. Higher tracks draw over lower ones. Animations switch without
// mixing, so a replaced entry ends at once.
//
// Events reach the entry's handlers first, then the state's. They are
// delivered in order after the state has changed, so a handler may set or
// add animations; Start and the End of a replaced entry arrive within the
// SetAnimation call that caused them, the timed events within Update.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/skeleton/SkeletonData.h"
#include "platform/anim/skeleton/TrackEntry.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Object.h"

namespace engine {

class AnimationState {
 public:
  using EntryEvent = TrackEntry::EntryEvent;
  using TimelineEvent = TrackEntry::TimelineEvent;

  explicit AnimationState(const SkeletonData* data);

  const SkeletonData* data() const { return data_.get(); }

  // Replaces the track's animation (and drops what was queued after it).
  // An animation the skeleton lacks is an ArgumentException.
  std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, const std::string& animationName, bool loop);
  // Queues an animation after the track's last entry, or starts it when the
  // track is empty. A delay above 0 counts from the start of the previous
  // entry; 0 or less counts from its end (its current loop's end when looping).
  std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, const std::string& animationName, bool loop,
                                           float delay);
  std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
  // Current entries by track index; empty tracks are null.
  const std::vector<std::shared_ptr<TrackEntry>>& tracks() const { return tracks_; }
  void ClearTrack(int trackIndex);
  void ClearTracks();

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  // Advances every track by `deltaSeconds` (times the state's time scale).
  void Update(float deltaSeconds);

  EntryEvent Start;
  EntryEvent End;
  EntryEvent Complete;
  TimelineEvent Event;

 private:
  enum class Kind { Start, End, Complete, Timeline };
  struct Queued {
    std::shared_ptr<TrackEntry> entry;
    Kind kind;
    SkeletonData::EventData event;
  };

  const SkeletonData::Animation& FindAnimation(const std::string& name) const;
  std::shared_ptr<TrackEntry>& Slot(int trackIndex);
  void Advance(const std::shared_ptr<TrackEntry>& entry, float delta);
  void QueueEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool includeFrom);
  void EndEntry(const std::shared_ptr<TrackEntry>& entry);
  void DisposeNext(TrackEntry& entry);
  void Push(const std::shared_ptr<TrackEntry>& entry, Kind kind, SkeletonData::EventData event = {});
  void Drain();

  Ref<const SkeletonData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  float timeScale_ = 1;
  std::deque<Queued> queue_;
  bool draining_ = false;
};

}  // namespace engine
