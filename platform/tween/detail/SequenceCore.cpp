/*
 * Keeps tweens and callbacks on one timeline and drives them from a single clock. Building calls
 * place items and stretch the duration until the sequence starts or is nested. From then on
 * ApplyLocal eases the time, and MoveClock either walks forwards through the events with VisitAt
 * or steps back through the items in reverse. Children and callbacks can run code that kills or
 * moves the sequence, so each walk checks its generation after them and stops once it is stale.
 */
#include "platform/tween/detail/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"

namespace engine::detail {

SequenceCore::SequenceCore() { ease = Ease::Linear; }

// A nested sequence must not grow, because its parent copied its full length into the item's end
// when it was inserted.
bool SequenceCore::CanBuild(const char* what) const {
  if (killed) return false;
  if (started || parent) {
    Log::Warning(std::string("A sequence can't ") + what + " once it has started or is nested in another sequence");
    return false;
  }
  return true;
}

// Inserts after items with the same start, which keeps them in the order added. The walks rely on
// this sorting to stop at the first item that lies beyond their time.
void SequenceCore::Place(Item item) {
  const auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                                   [](double start, const Item& i) { return start < i.start; });
  duration_ = std::max(duration_, item.end);
  items_.insert(at, std::move(item));
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
  if (!CanBuild("take more tweens")) return false;
  if (!tween || tween->killed) {
    Log::Warning("A sequence can't take an empty or killed tween");
    return false;
  }
  if (tween.get() == this || tween->parent) {
    Log::Warning("A tween can be nested in one sequence only, once");
    return false;
  }
  // The loop count must be finite before FullDuration is read below, or the item would end at
  // Endless.
  if (tween->loops < 0) {
    Log::Warning("A tween nested in a sequence can't loop forever: it plays once");
    tween->loops = 1;
  }
  at = std::max(0.0, at);
  tween->parent = this;
  // A tween that already ran on its own starts over on the sequence's clock.
  if (tween->started) tween->Rewind();
  tween->complete = false;
  tween->playing = true;
  Item item;
  // The child's delay becomes part of its place: inserted at 1 with delay 0.5 and length 2, it
  // runs from 1.5 to 3.5. lastInsert_ stays at 1, so a joined tween starts at 1.
  item.start = at + tween->delay;
  item.end = item.start + tween->FullDuration();
  item.tween = tween;
  Place(std::move(item));
  lastInsert_ = at;
  return true;
}

void SequenceCore::InsertCallback(double at, Action<> callback) {
  if (!CanBuild("take more callbacks")) return;
  at = std::max(0.0, at);
  Item item;
  item.start = item.end = at;
  item.callback = std::move(callback);
  Place(std::move(item));
  lastInsert_ = at;
}

void SequenceCore::AppendInterval(double seconds) {
  if (!CanBuild("grow")) return;
  // Join then lines up with the start of the gap and Append with its end: at duration 2, an
  // interval of 1 gives 2 and 3.
  lastInsert_ = duration_;
  duration_ += std::max(0.0, seconds);
}

void SequenceCore::PrependInterval(double seconds) {
  if (!CanBuild("grow")) return;
  seconds = std::max(0.0, seconds);
  for (auto& item : items_) {
    item.start += seconds;
    item.end += seconds;
  }
  duration_ += seconds;
  lastInsert_ += seconds;
}

void SequenceCore::ApplyLocal(double local, GotoMode mode) {
  double t = local;
  if (ease != Ease::Linear && duration_ > 0) t = duration_ * Easing::Evaluate(ease, local / duration_);
  MoveClock(t, mode);
}

void SequenceCore::MoveClock(double t, GotoMode mode) {
  const unsigned gen = generation();
  const double from = clock_;
  if (t >= from) {
    std::vector<double> events;
    // Items at time 0 fail the start > from test below, so a step from the beginning visits its
    // own starting point first.
    if (from <= Epsilon) events.push_back(from);
    for (const auto& item : items_) {
      if (item.start > t) break;
      if (item.start > from && item.start < t) events.push_back(item.start);
      if (item.tween && item.end > from && item.end < t) events.push_back(item.end);
    }
    std::sort(events.begin(), events.end());
    events.push_back(t);
    double last = -1;
    for (double e : events) {
      // Near-equal times share one visit, but t is visited regardless so that the clock lands on
      // it.
      if (e - last <= 1e-9 && e != t) continue;
      last = e;
      if (!VisitAt(e, mode, gen)) return;
    }
    return;
  }

  // Going back, items are undone latest first, so where two children write the same value the
  // earlier one has the last word.
  clock_ = t;
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    Item& item = *it;
    const bool after = t <= Epsilon || item.start > t + Epsilon;
    if (!item.tween) {
      if (after) item.fired = false;
      continue;
    }
    TweenCore& child = *item.tween;
    if (!child.started || child.killed) continue;
    if (after) {
      child.Rewind();
    } else {
      const double full = child.FullDuration();
      const double local = std::min(t - item.start, full);
      // A finished child is touched only when t falls before its end, and a running one only when
      // it really moves back.
      if (child.complete ? local < full - Epsilon : local < child.position) child.GotoFull(local, mode);
    }
    if (Stale(gen)) return;
  }
}

bool SequenceCore::VisitAt(double t, GotoMode mode, unsigned gen) {
  clock_ = t;
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    if (item.start > t + Epsilon) break;
    if (!item.tween) {
      if (item.fired) continue;
      // Set before the call and in jumps too, so a callback passed over by Goto doesn't fire later
      // when play goes on.
      item.fired = true;
      if (mode == GotoMode::Update) {
        Fire(item.callback);
        if (Stale(gen)) return false;
      }
      continue;
    }
    TweenCore& child = *item.tween;
    if (child.killed) continue;
    const double full = child.FullDuration();
    double local = t - item.start;
    // Within rounding of the child's start or end counts as being on it.
    if (local < Epsilon) local = 0;
    if (local > full - Epsilon) local = full;
    // A child not yet started goes on even at local time 0, since that first move is what starts
    // it.
    if (child.started && (child.complete || local == child.position)) continue;
    child.GotoFull(local, mode);
    if (Stale(gen)) return false;
  }
  return true;
}

// Prepares the next loop: with the clock back at 0 the next move runs forwards again, and cleared
// flags let the callbacks fire once more.
void SequenceCore::RewindLoop() {
  const unsigned gen = generation();
  clock_ = 0;
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    it->fired = false;
    if (it->tween) {
      it->tween->Rewind();
      if (Stale(gen)) return;
    }
  }
}

// Children are only marked, so their own onKill doesn't run.
void SequenceCore::OnMarkedKilled() {
  for (auto& item : items_)
    if (item.tween) item.tween->MarkKilled();
}

}  // namespace engine::detail
