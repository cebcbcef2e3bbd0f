/*
 * Carries a tween through its delay, loops, completion and killing, while subclasses show the
 * value for a local time. Advance uses up the delay and then calls GotoFull, which jumps and
 * parent sequences use as well. GotoFull starts the tween on its first move, splits the time into
 * a loop and a local time, applies it and runs the callbacks. Callbacks may move or kill the
 * tween, so moves through GotoFull and kills raise generation_, and an older move that finds
 * itself stale returns without touching the state again.
 */
#include "platform/tween/detail/TweenCore.h"

#include <cmath>
#include <exception>

#include "platform/engine/core/Log.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/detail/SequenceCore.h"

namespace engine::detail {
namespace {

// Loops crossed in one move beyond this many are skipped without their
// callbacks, so a tiny loop at a huge time scale cannot stall a frame.
constexpr int64_t MaxLoopsPerMove = 1000;

}  // namespace

TweenCore::TweenCore() = default;
TweenCore::~TweenCore() = default;

double TweenCore::FullDuration() const {
  if (loops < 0) return Endless;
  return CycleDuration() * loops;
}

void TweenCore::SetDelay(double seconds) {
  delay = seconds > 0 ? seconds : 0;
  // A tween past its delay isn't sent back to wait; the new value counts at the next Restart.
  if (!started) {
    delayDone_ = delay <= 0;
    delayElapsed_ = 0;
  }
}

void TweenCore::SetLoops(int count, LoopType type) {
  loops = count < 0 ? -1 : (count == 0 ? 1 : count);
  loopType = type;
}

void TweenCore::SetTarget(const Object* object) {
  target = object;
  // Without a target the token is as empty as that of a dead object, so this flag tells the two
  // apart.
  hasTargetLife_ = object != nullptr;
  targetLife_ = object ? object->LifeToken() : std::weak_ptr<const void>();
}

const TweenCore* TweenCore::Root() const {
  const TweenCore* t = this;
  while (t->parent) t = t->parent;
  return t;
}

void TweenCore::Fire(const Action<>& callback) {
  if (!callback || !TargetAlive()) return;
  try {
    callback.InvokeIfAlive();
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Error("An exception was thrown in a tween callback");
  }
}

void TweenCore::Advance(double deltaSeconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(deltaSeconds > 0)) return;
  if (!delayDone_) {
    delayElapsed_ += deltaSeconds;
    if (delayElapsed_ < delay - Epsilon) return;
    // Time beyond the delay goes into the tween: a delay of 0.5 with 0.6 elapsed starts it at 0.1.
    // The clamp covers a delay that ended slightly early within Epsilon.
    deltaSeconds = std::max(0.0, delayElapsed_ - delay);
    delayDone_ = true;
  }
  GotoFull(position + deltaSeconds, GotoMode::Update);
}

void TweenCore::ApplyLoopLocal(double local, GotoMode mode) {
  local_ = local;
  // Odd loops of a Yoyo run in reverse: in loop 1 of a 2 s cycle, local time 0.5 shows 1.5.
  const bool backwards = loopType == LoopType::Yoyo && loop_ % 2 == 1;
  ApplyLocal(backwards ? CycleDuration() - local : local, mode);
}

void TweenCore::GotoFull(double to, GotoMode mode) {
  if (killed) return;
  const unsigned gen = ++generation_;
  if (!started) {
    started = true;
    Startup();
    if (Stale(gen)) return;
    if (mode == GotoMode::Update) {
      Fire(onStart);
      if (Stale(gen)) return;
    }
  }
  if (playPending_ && mode == GotoMode::Update) {
    playPending_ = false;
    Fire(onPlay);
    if (Stale(gen)) return;
  }

  const double d = CycleDuration();
  if (d <= Epsilon) {
    GotoZeroLength(mode, gen);
    return;
  }
  const bool endless = loops < 0;
  const double full = endless ? Endless : d * loops;
  if (!(to > 0)) to = 0;
  bool reachesEnd = false;
  if (!endless && to >= full - Epsilon) {
    if (complete) return;
    to = full;
    reachesEnd = true;
  }

  int64_t targetLoop;
  double targetLocal;
  // The end stays on the last loop at its full length instead of opening a loop that doesn't
  // exist.
  if (reachesEnd) {
    targetLoop = loops - 1;
    targetLocal = d;
  } else {
    // With d = 2, a time of 5 is loop 2 at local 1. A time a hair under 4 is snapped to loop 2 at
    // local 0, so rounding can't delay the loop change by a frame.
    double whole = std::floor(to / d);
    targetLocal = to - whole * d;
    // Within rounding of a loop's end counts as being on it (that loop is over).
    if (targetLocal >= d - Epsilon) whole += 1;
    if (targetLocal >= d - Epsilon || targetLocal < Epsilon) {
      targetLocal = 0;
      to = whole * d;
    }
    targetLoop = static_cast<int64_t>(whole);
  }

  if (targetLoop > loop_ || (targetLoop == loop_ && to >= position)) {
    // Going from loop 0 to 5000 sets loop_ and the count to 4999, leaving one crossing to be
    // played normally below.
    if (targetLoop - loop_ > MaxLoopsPerMove) {
      completedLoops += targetLoop - 1 - loop_;
      loop_ = targetLoop - 1;
    }
    while (loop_ < targetLoop) {
      // Each crossed loop is first shown at its very end, so nothing placed late in it is passed
      // over.
      ApplyLoopLocal(d, mode);
      if (Stale(gen)) return;
      ++completedLoops;
      if (mode == GotoMode::Update) {
        Fire(onStepComplete);
        if (Stale(gen)) return;
      }
      ++loop_;
      local_ = 0;
      // A Yoyo loop begins where the previous one ended, so only Restart needs a reset.
      if (loopType == LoopType::Restart) {
        RewindLoop();
        if (Stale(gen)) return;
      }
    }
    ApplyLoopLocal(targetLocal, mode);
    if (Stale(gen)) return;
    position = to;
    if (reachesEnd) completedLoops = loops;
  } else {
    // Moving back goes straight to the target loop, without onStepComplete for the loops in
    // between.
    complete = false;
    if (targetLoop != loop_) {
      loop_ = targetLoop;
      if (loopType == LoopType::Restart) {
        RewindLoop();
        if (Stale(gen)) return;
      }
    }
    completedLoops = targetLoop;
    ApplyLoopLocal(targetLocal, mode);
    if (Stale(gen)) return;
    position = to;
  }

  Fire(onUpdate);
  if (Stale(gen)) return;
  if (reachesEnd) {
    // The loop above stops short of the last cycle, so its step is reported here: of 3 loops, two
    // fire there and the third here.
    if (mode == GotoMode::Update) {
      Fire(onStepComplete);
      if (Stale(gen)) return;
    }
    Finish(gen);
  }
}

// Handles cycles too short to divide by. A finite tween finishes in one move with all loops
// counted, while an endless one counts one loop per move.
void TweenCore::GotoZeroLength(GotoMode mode, unsigned gen) {
  // Nothing to interpolate: every loop ends where it starts.
  if (complete) return;
  if (completedLoops > 0 && loopType == LoopType::Restart) {
    RewindLoop();
    if (Stale(gen)) return;
  }
  ApplyLoopLocal(0, mode);
  if (Stale(gen)) return;
  position = 0;
  if (loops < 0) {
    ++completedLoops;
  } else {
    completedLoops = loops;
    loop_ = loops - 1;
  }
  Fire(onUpdate);
  if (Stale(gen)) return;
  if (mode == GotoMode::Update) {
    Fire(onStepComplete);
    if (Stale(gen)) return;
  }
  if (loops >= 0) Finish(gen);
}

// The state is set before onComplete, so a callback that sends the tween elsewhere through
// GotoFull makes this move stale and avoids the automatic kill. Nested tweens are kept because
// their sequence may replay them.
void TweenCore::Finish(unsigned gen) {
  complete = true;
  playing = false;
  Fire(onComplete);
  if (Stale(gen)) return;
  if (!parent && autoKill) Kill(false);
}

// Jump mode leaves out onStart, onPlay and onStepComplete, but onUpdate and onComplete still run.
void TweenCore::Complete() {
  if (killed || parent || complete || loops < 0) return;
  delayDone_ = true;
  GotoFull(FullDuration(), GotoMode::Jump);
}

void TweenCore::Kill(bool completeFirst) {
  if (killed) return;
  if (completeFirst) {
    if (parent) {
      // Complete refuses nested tweens, so the jump is made directly.
      if (!complete) GotoFull(FullDuration(), GotoMode::Jump);
    } else {
      Complete();
    }
    // Completing may already have killed the tween through autoKill, and onKill must not run
    // twice.
    if (killed) return;
  }
  MarkKilled();
  Fire(onKill);
}

void TweenCore::MarkKilled() {
  if (killed) return;
  killed = true;
  playing = false;
  // Makes a move still in progress stale, so it stops after the callback that led here.
  ++generation_;
  OnMarkedKilled();
}

void TweenCore::Pause() {
  if (killed || parent || complete) return;
  playing = false;
}

void TweenCore::Play() {
  if (killed || parent || complete || playing) return;
  playing = true;
  playPending_ = true;
}

void TweenCore::Restart(int currentFrame) {
  if (killed || parent) return;
  delayDone_ = delay <= 0;
  delayElapsed_ = 0;
  // Puts the shown value back before the counters are cleared. This can run onUpdate, which may
  // kill the tween, hence the check.
  Rewind();
  if (killed) return;
  complete = false;
  position = 0;
  completedLoops = 0;
  loop_ = 0;
  local_ = 0;
  playing = true;
  playPending_ = true;
  holdFrame = currentFrame;
}

void TweenCore::Rewind() {
  if (killed || !started) return;
  // GotoFull would take a zero-length tween to its end rather than its start, so its state is
  // reset by hand.
  if (CycleDuration() <= Epsilon) {
    complete = false;
    completedLoops = 0;
    loop_ = 0;
    local_ = 0;
    position = 0;
    RewindLoop();
    return;
  }
  GotoFull(0, GotoMode::Jump);
}

void TweenCore::Goto(double to, bool andPlay) {
  if (killed || parent) return;
  delayDone_ = true;
  GotoFull(to, GotoMode::Jump);
  // A jump onto the end has already finished the tween, and playing must then stay false.
  if (killed || complete) return;
  if (andPlay && !playing) playPending_ = true;
  playing = andPlay;
}

}  // namespace engine::detail
