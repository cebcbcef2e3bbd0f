#pragma once
// The timeline that tweens and sequences share: delay, loops, position within
// a loop, callbacks and the liveness of the target. The public handles
// (Tween, Sequence) forward to it; TweenManager advances the roots each frame,
// a sequence advances the tweens nested in it on its own clock.
//
// Positions are kept in double precision. A tween counts as having reached
// the end of a loop once it is within Epsilon of it, so frame times that sum
// to the duration up to rounding end it on that frame, not on the next one.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <variant>

#include "platform/engine/core/Delegate.h"
#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"

namespace engine {
class Object;
}

namespace engine::detail {

class SequenceCore;

// Update: the tween plays through (start, step and sequence callbacks fire).
// Jump: Complete, Goto and Restart move it without running what lies between.
enum class GotoMode { Update, Jump };

class TweenCore {
 public:
  using Id = std::variant<std::monostate, int, std::string>;
  static constexpr double Epsilon = 1e-5;
  static constexpr double Endless = std::numeric_limits<double>::infinity();

  TweenCore();
  virtual ~TweenCore();
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Length of one loop in seconds.
  virtual double CycleDuration() const = 0;
  // All loops (Endless when the tween loops forever), without the delay.
  double FullDuration() const;

  // Settings.
  double delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  double timeScale = 1;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  Id id;
  const Object* target = nullptr;
  Action<> onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;

  void SetDelay(double seconds);
  void SetLoops(int count, LoopType type);
  void SetTarget(const Object* object);

  // State.
  bool killed = false;
  bool playing = true;
  bool started = false;  // start values captured
  bool complete = false;
  double position = 0;  // over all loops, delay excluded
  int64_t completedLoops = 0;
  int holdFrame = -1;  // not advanced by the manager during this frame
  SequenceCore* parent = nullptr;

  bool TargetAlive() const { return !hasTargetLife_ || !targetLife_.expired(); }
  const TweenCore* Root() const;
  double LocalPosition() const { return local_; }

  // One frame of a root tween.
  void Advance(double deltaSeconds);
  // Moves to `to` seconds over all loops (clamped to the tween's length).
  void GotoFull(double to, GotoMode mode);

  // Controls of the handles. On a nested tween only Kill acts.
  void Complete();
  void Kill(bool completeFirst);
  void Pause();
  void Play();
  void Restart(int currentFrame);
  void Goto(double to, bool andPlay);
  // Back to the start of the first loop, as if it had not played yet
  // (start values kept, nothing fired).
  void Rewind();
  // Killed without any callback (its target is gone, its sequence was
  // killed, the engine was reset).
  void MarkKilled();

  // Runs a callback of this tween, unless its target or the callback's own
  // object is gone; exceptions are logged and contained.
  void Fire(const Action<>& callback);

 protected:
  // Reads the start values (the first time the tween plays).
  virtual void Startup() {}
  // Shows the tween at `local` seconds into one loop, already mirrored for
  // the backward loops of a yoyo.
  virtual void ApplyLocal(double local, GotoMode mode) = 0;
  // A restarting loop begins: back to the start of the loop.
  virtual void RewindLoop() {}
  virtual void OnMarkedKilled() {}
  bool Stale(unsigned generation) const { return killed || generation_ != generation; }
  unsigned generation() const { return generation_; }

 private:
  void ApplyLoopLocal(double local, GotoMode mode);
  void GotoZeroLength(GotoMode mode, unsigned generation);
  void Finish(unsigned generation);

  bool delayDone_ = true;
  bool playPending_ = true;  // OnPlay is due the next time it plays
  double delayElapsed_ = 0;
  double local_ = 0;
  int64_t loop_ = 0;  // index of the loop the position lies in
  unsigned generation_ = 0;  // bumped by every move and by a kill
  std::weak_ptr<const void> targetLife_;
  bool hasTargetLife_ = false;
};

}  // namespace engine::detail
