#pragma once
// A handle to a sequence: tweens and callbacks on one timeline. A sequence is
// built in one go, before it first plays (it plays from the next frame on);
// once it has started, or once it is nested in another sequence, it takes
// nothing more. Its own ease applies to its whole timeline (Linear unless set).
//
// Placement: Append puts a tween at the current end of the sequence, Join at
// the place of the previous addition, Insert at a given time; a tween's own
// delay shifts it further. Intervals lengthen the sequence at its end or
// start. Callbacks run when the sequence's clock passes them while it plays.
#include <memory>

#include "platform/tween/Tween.h"

namespace engine {

namespace detail {
class SequenceCore;
}

class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Action<> callback);
  Sequence& InsertCallback(float at, Action<> callback);

  // The settings of Tween, returning the sequence.
  Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
  Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
  Sequence& SetTimeScale(float scale) { Tween::SetTimeScale(scale); return *this; }
  Sequence& SetUnscaled(bool unscaled = true) { Tween::SetUnscaled(unscaled); return *this; }
  Sequence& SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return *this; }
  Sequence& SetId(int id) { Tween::SetId(id); return *this; }
  Sequence& SetId(std::string id) { Tween::SetId(std::move(id)); return *this; }
  Sequence& SetTarget(const Object* target) { Tween::SetTarget(target); return *this; }
  Sequence& OnStart(Action<> callback) { Tween::OnStart(std::move(callback)); return *this; }
  Sequence& OnPlay(Action<> callback) { Tween::OnPlay(std::move(callback)); return *this; }
  Sequence& OnUpdate(Action<> callback) { Tween::OnUpdate(std::move(callback)); return *this; }
  Sequence& OnStepComplete(Action<> callback) { Tween::OnStepComplete(std::move(callback)); return *this; }
  Sequence& OnComplete(Action<> callback) { Tween::OnComplete(std::move(callback)); return *this; }
  Sequence& OnKill(Action<> callback) { Tween::OnKill(std::move(callback)); return *this; }

 private:
  friend class Tweens;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);
  detail::SequenceCore* sequence() const;
};

}  // namespace engine
