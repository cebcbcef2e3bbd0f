#pragma once
// A sequence: tweens and callbacks placed on one timeline of its own. The
// sequence's clock (eased as a whole, linear unless set) drives its children:
// a child placed at 0.2 s sits at (clock - 0.2) on its own timeline, so what
// a frame's time overshoots the end of one child is already inside the next.
//
// Within a frame, the events that fall inside the step (a child starting or
// ending, a callback) are visited in time order, so a callback at 0.5 s sees
// the children as they are at 0.5 s even when the frame jumps past it.
// Callbacks fire only while the clock runs forwards in play; moving by
// Complete, Goto or Restart skips them.
#include <memory>
#include <vector>

#include "platform/tween/detail/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    double start = 0;
    double end = 0;  // equals start for a callback
    std::shared_ptr<TweenCore> tween;  // empty for a callback
    Action<> callback;
    bool fired = false;
  };

  SequenceCore();

  double CycleDuration() const override { return duration_; }

  // Building; refused (with a warning) once the sequence has started or is
  // nested in another sequence. Returns whether the tween was taken.
  bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
  bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration_, tween); }
  bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastInsert_, tween); }
  void InsertCallback(double at, Action<> callback);
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);

  const std::vector<Item>& items() const { return items_; }

 protected:
  void ApplyLocal(double local, GotoMode mode) override;
  void RewindLoop() override;
  void OnMarkedKilled() override;

 private:
  bool CanBuild(const char* what) const;
  void Place(Item item);
  void MoveClock(double t, GotoMode mode);
  bool VisitAt(double t, GotoMode mode, unsigned gen);

  std::vector<Item> items_;  // by start time, then in the order added
  double duration_ = 0;
  double lastInsert_ = 0;
  double clock_ = 0;  // eased time last shown
};

}  // namespace engine::detail
