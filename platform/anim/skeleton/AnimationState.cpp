/*
 * Plays animations on numbered tracks, each holding a current entry with a linked chain of queued
 * ones behind it. Update moves each current entry through Advance, which collects the timeline
 * events in the interval just crossed, then hands the track to followers whose delay has been
 * reached. Nothing calls a handler directly: changes are pushed to one queue, and Drain delivers
 * them after the tracks are settled.
 */
#include "platform/anim/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Exceptions.h"

namespace engine {
namespace {

// The track time at which an entry queued after `last` with no delay takes over.
float TrackComplete(const TrackEntry& last) {
  const float duration = last.animationEnd();
  if (last.loop()) {
    if (duration <= 0) return last.trackTime();
    // Gives the end of the loop in progress: with duration 2 and track time 5, 2 * (1 + 2) = 6.
    // Exactly on a boundary, at 4, it is also 6.
    return duration * (1 + std::floor(last.trackTime() / duration));
  }
  return std::max(duration, last.trackTime());
}

}  // namespace

AnimationState::AnimationState(const SkeletonData* data) : data_(data) {}

const SkeletonData::Animation& AnimationState::FindAnimation(const std::string& name) const {
  const SkeletonData* data = data_.get();
  const SkeletonData::Animation* animation = data ? data->FindAnimation(name) : nullptr;
  if (!animation) throw ArgumentException("Animation not found: " + name);
  return *animation;
}

// The list grows on demand, which can move its storage, so the reference must not be kept across
// another call that may grow it.
std::shared_ptr<TrackEntry>& AnimationState::Slot(int trackIndex) {
  if (trackIndex < 0) throw ArgumentOutOfRangeException("trackIndex must be >= 0.");
  if (static_cast<size_t>(trackIndex) >= tracks_.size()) tracks_.resize(trackIndex + 1);
  return tracks_[trackIndex];
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, const std::string& animationName,
                                                         bool loop) {
  // The lookup comes first, so an unknown name throws before the track is touched.
  const SkeletonData::Animation& animation = FindAnimation(animationName);
  std::shared_ptr<TrackEntry>& slot = Slot(trackIndex);
  if (slot) {
    // Queued followers never started, so they are dropped without an End. The replaced entry's End
    // is pushed before the new Start, and handlers see them in that order.
    DisposeNext(*slot);
    Push(slot, Kind::End);
  }
  auto entry = std::make_shared<TrackEntry>(trackIndex, animation, loop);
  slot = entry;
  Push(entry, Kind::Start);
  Drain();
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int trackIndex, const std::string& animationName,
                                                         bool loop, float delay) {
  const SkeletonData::Animation& animation = FindAnimation(animationName);
  std::shared_ptr<TrackEntry>& slot = Slot(trackIndex);
  auto entry = std::make_shared<TrackEntry>(trackIndex, animation, loop);
  if (!slot) {
    entry->delay_ = std::max(delay, 0.0f);
    slot = entry;
    Push(entry, Kind::Start);
    Drain();
    return entry;
  }
  TrackEntry* last = slot.get();
  while (last->next_) last = last->next_.get();
  // For a non-looping last entry of 1.5 seconds not yet past its end, a delay of -0.5 becomes 1.0:
  // the new entry takes over half a second early. The result is held at 0 or above.
  if (delay <= 0) delay = std::max(delay + TrackComplete(*last), 0.0f);
  entry->delay_ = delay;
  last->next_ = entry;
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
  return tracks_[trackIndex];
}

void AnimationState::ClearTrack(int trackIndex) {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return;
  if (auto current = std::move(tracks_[trackIndex])) EndEntry(current);
  tracks_[trackIndex].reset();
  Drain();
}

void AnimationState::ClearTracks() {
  std::vector<std::shared_ptr<TrackEntry>> old;
  // The tracks are emptied before End is delivered, so an animation that a handler starts is not
  // wiped by this call.
  old.swap(tracks_);
  for (auto& current : old)
    if (current) EndEntry(current);
  Drain();
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
  DisposeNext(*entry);
  Push(entry, Kind::End);
}

// Walks the chain in a loop, releasing one link at a time, so a long queue does not unwind through
// nested destructors.
void AnimationState::DisposeNext(TrackEntry& entry) {
  std::shared_ptr<TrackEntry> next = std::move(entry.next_);
  while (next) {
    next->ClearHandlers();
    next = std::move(next->next_);
  }
}

void AnimationState::Update(float deltaSeconds) {
  const float delta = deltaSeconds * timeScale_;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    // This copy keeps the entry alive after its slot is given to a follower or reset.
    std::shared_ptr<TrackEntry> current = tracks_[i];
    if (!current) continue;
    float currentDelta = delta * current->timeScale_;
    if (current->delay_ > 0) {
      current->delay_ -= currentDelta;
      if (current->delay_ > 0) continue;
      // Only the time beyond the delay is played: a delay of 0.1 and a delta of 0.25 leave -0.15,
      // so the entry advances 0.15.
      currentDelta = -current->delay_;
      current->delay_ = 0;
    }
    Advance(current, currentDelta);

    bool switched = false;
    // A loop rather than a single test, because one long frame can pass several short queued
    // entries.
    while (current->next_ && current->trackTime_ >= current->next_->delay_) {
      std::shared_ptr<TrackEntry> next = std::move(current->next_);
      const float leftover = current->trackTime_ - next->delay_;
      // The leftover is in the old entry's scaled time, so its scale is divided out before the
      // next one's is applied: 0.5 left at scale 2 is 0.25 seconds.
      const float seconds = current->timeScale_ != 0 ? leftover / current->timeScale_ : 0;
      // The delay was measured on the previous entry's track time and is now spent. Left in place,
      // it would hold the new entry back again on the next Update.
      next->delay_ = 0;
      tracks_[i] = next;
      Push(current, Kind::End);
      Push(next, Kind::Start);
      current = next;
      Advance(current, seconds * current->timeScale_);
      switched = true;
    }
    if (!switched && current->trackTime_ >= current->trackEnd_) {
      tracks_[i].reset();
      EndEntry(current);
    }
  }
  Drain();
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float delta) {
  const float duration = entry->animation_.duration;
  const float previous = entry->trackTime_;
  // The upper bound of each interval is inclusive, so an event exactly at the start was reported
  // by the previous advance. Only the first advance has to include it, as for an event at time 0.
  const bool first = !entry->applied_;
  entry->applied_ = true;
  entry->trackTime_ += delta;
  const float now = entry->trackTime_;

  if (entry->loop_) {
    if (duration <= 0) {
      Push(entry, Kind::Complete);
      return;
    }
    const float from = std::fmod(previous, duration);
    const float to = std::fmod(now, duration);
    // A wrap splits the interval: with duration 2, going from 1.8 to 2.3 reports events after 1.8
    // up to 2, then Complete, then those from 0 to 0.3.
    if (std::floor(now / duration) > std::floor(previous / duration)) {
      QueueEvents(entry, from, duration, first);
      Push(entry, Kind::Complete);
      QueueEvents(entry, 0, to, true);
    } else {
      QueueEvents(entry, from, to, first);
    }
    return;
  }
  // Past the end both bounds equal the duration, so the interval is empty and the last events do
  // not repeat.
  QueueEvents(entry, std::min(previous, duration), std::min(now, duration), first);
  if (!entry->completed_ && now >= duration) {
    entry->completed_ = true;
    Push(entry, Kind::Complete);
  }
}

void AnimationState::QueueEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to,
                                 bool includeFrom) {
  for (const SkeletonData::EventData& event : entry->animation_.events) {
    const bool after = includeFrom ? event.time >= from : event.time > from;
    if (after && event.time <= to) Push(entry, Kind::Timeline, event);
  }
}

void AnimationState::Push(const std::shared_ptr<TrackEntry>& entry, Kind kind, SkeletonData::EventData event) {
  queue_.push_back(Queued{entry, kind, std::move(event)});
}

void AnimationState::Drain() {
  // A handler that changes tracks arrives here again; returning lets the outer loop deliver its
  // items after those already waiting.
  if (draining_) return;
  draining_ = true;
  // Restores the flag even when a handler throws; otherwise no later call would deliver anything.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{draining_};
  while (!queue_.empty()) {
    // The item leaves the queue before its handlers run, since they may push more.
    Queued item = std::move(queue_.front());
    queue_.pop_front();
    TrackEntry* entry = item.entry.get();
    switch (item.kind) {
      case Kind::Start:
        entry->Start.Invoke(entry);
        Start.Invoke(entry);
        break;
      case Kind::Complete:
        entry->Complete.Invoke(entry);
        Complete.Invoke(entry);
        break;
      case Kind::Timeline:
        entry->Event.Invoke(entry, item.event);
        Event.Invoke(entry, item.event);
        break;
      case Kind::End:
        entry->End.Invoke(entry);
        End.Invoke(entry);
        entry->ClearHandlers();
        break;
    }
  }
}

}  // namespace engine
