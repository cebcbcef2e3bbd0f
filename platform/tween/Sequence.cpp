/*
 * Forwards each building call to the SequenceCore behind the handle and returns the same handle
 * for chaining. On an empty handle the calls change nothing.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/detail/SequenceCore.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// The cast relies on the constructor above, which takes nothing but a SequenceCore.
detail::SequenceCore* Sequence::sequence() const { return static_cast<detail::SequenceCore*>(core_.get()); }

Sequence& Sequence::Append(const Tween& tween) {
  if (core_) sequence()->Append(tween.core_);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (core_) sequence()->Join(tween.core_);
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (core_) sequence()->Insert(at, tween.core_);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_) sequence()->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (core_) sequence()->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Action<> callback) {
  // The present length of one loop is the end of the timeline: after a single 2 second tween the
  // callback sits at 2.
  if (core_) sequence()->InsertCallback(sequence()->CycleDuration(), std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, Action<> callback) {
  if (core_) sequence()->InsertCallback(at, std::move(callback));
  return *this;
}

}  // namespace engine
