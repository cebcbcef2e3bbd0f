#pragma once
// A handle to a tween or a sequence (see Tweens.h for making them).
//
// Handles are cheap to copy and compare equal when they refer to the same
// tween. An empty handle (default-constructed) does nothing, and a handle
// stays safe after its tween is gone: IsActive() turns false and every
// control call does nothing. A tween is gone once killed: by Kill, by its
// end when it kills itself (the default, SetAutoKill), when its target is
// destroyed, or by an engine reset.
//
// Settings may be chained: Tweens::To(...).SetEase(Ease::OutBack).OnComplete(done).
// A tween nested in a sequence is played by the sequence: its own delay and
// loops are read when it is added (the delay shifts its place on the
// sequence's timeline), its time scale is not used, and of the controls only
// Kill acts on it (it then stops writing, and the sequence goes on).
#include <memory>
#include <string>

#include "platform/engine/core/Delegate.h"
#include "platform/tween/Easing.h"
#include "platform/tween/LoopType.h"

namespace engine {

class Object;
namespace detail {
class TweenCore;
}

class Tween {
 public:
  Tween() = default;

  // Whether the handle refers to a tween at all (alive or not).
  explicit operator bool() const { return core_ != nullptr; }
  friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }

  // Seconds before the tween starts (its start values are read then).
  Tween& SetDelay(float seconds);
  // Number of loops; -1 loops forever. A loop count of 0 plays once.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetEase(Ease ease);
  // Speed factor of this tween, also while it runs; 0 holds it.
  Tween& SetTimeScale(float scale);
  // Advance by the frame's unscaled time, ignoring Time::timeScale.
  Tween& SetUnscaled(bool unscaled = true);
  // Kill the tween when it completes (default true). A tween kept alive stays
  // at its end and can be restarted.
  Tween& SetAutoKill(bool autoKill);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  Tween& SetId(int id);
  Tween& SetId(std::string id);
  // The object the tween animates: the tween writes nothing and runs none of
  // its callbacks once the object is destroyed, and Tweens::Kill(target)
  // finds it. The shortcut builders set it.
  Tween& SetTarget(const Object* target);

  // Callbacks (each replaces an earlier one of the same kind):
  // OnStart when it first starts (after the delay, once its start values are
  // read); OnPlay then and whenever it resumes after Pause or Restart;
  // OnUpdate after every step; OnStepComplete at the end of every loop;
  // OnComplete once, at the end of the last loop; OnKill when it is killed.
  Tween& OnStart(Action<> callback);
  Tween& OnPlay(Action<> callback);
  Tween& OnUpdate(Action<> callback);
  Tween& OnStepComplete(Action<> callback);
  Tween& OnComplete(Action<> callback);
  Tween& OnKill(Action<> callback);

  // Kill where it is; with `complete`, first jump to the end as Complete does
  // (a tween looping forever is killed where it is).
  void Kill(bool complete = false);
  // Jump to the end of the last loop: every value at its end, OnComplete run
  // once (of unfinished nested tweens too), callbacks placed inside a
  // sequence and OnStart of parts not started yet skipped. Nothing for a
  // tween looping forever or already complete.
  void Complete();
  void Pause();
  void Play();
  // Back to the start (values included) and play again, delay included.
  void Restart();
  // Jump to `seconds` over all loops (delay excluded), paused unless `andPlay`.
  void Goto(float seconds, bool andPlay = false);

  bool IsActive() const;
  // Active, not paused and not complete (for a nested tween: its sequence plays).
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsNested() const;
  // Seconds played, over all loops or within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // Length over all loops (infinity when looping forever) or of one loop.
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;
  float timeScale() const;
  const Object* target() const;

 protected:
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> core_;

  friend class Sequence;
  friend class Tweens;
};

}  // namespace engine
