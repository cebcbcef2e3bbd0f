/*
 * Passes the calls on a handle to the TweenCore it shares with its copies. Each method tests the
 * pointer first, so an empty handle ignores settings and controls and answers queries with 0,
 * false or null. Because the handle shares ownership, a killed core can still be queried, and its
 * killed flag tells it apart from a live one.
 */
#include "platform/tween/Tween.h"

#include <limits>

#include "platform/engine/loop/Time.h"
#include "platform/tween/detail/TweenCore.h"

namespace engine {

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->SetDelay(seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) core_->SetLoops(loops, type);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  // A negative factor, or one that isn't a number, becomes 0 and holds the tween.
  if (core_) core_->timeScale = scale > 0 ? scale : 0;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (core_) core_->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (core_) core_->relative = relative;
  return *this;
}

Tween& Tween::SetId(int id) {
  if (core_) core_->id = id;
  return *this;
}

// Shares one field with the number form, so the later of the two calls wins.
Tween& Tween::SetId(std::string id) {
  if (core_) core_->id = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (core_) core_->SetTarget(target);
  return *this;
}

Tween& Tween::OnStart(Action<> callback) {
  if (core_) core_->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnPlay(Action<> callback) {
  if (core_) core_->onPlay = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(Action<> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(Action<> callback) {
  if (core_) core_->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(Action<> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(Action<> callback) {
  if (core_) core_->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

void Tween::Complete() {
  if (core_) core_->Complete();
}

void Tween::Pause() {
  if (core_) core_->Pause();
}

void Tween::Play() {
  if (core_) core_->Play();
}

void Tween::Restart() {
  if (core_) core_->Restart(Time::frameCount());
}

void Tween::Goto(float seconds, bool andPlay) {
  if (core_) core_->Goto(seconds, andPlay);
}

// The pointer alone isn't enough: it stays set after the tween was killed.
bool Tween::IsActive() const { return core_ && !core_->killed; }

bool Tween::IsPlaying() const {
  if (!IsActive() || core_->complete) return false;
  // The root's flags decide, since a nested tween is driven by its sequence. A finished part has
  // already given false above even while the sequence goes on; an unfinished one gives false here
  // when the sequence is paused.
  const detail::TweenCore* root = core_->Root();
  return root->playing && !root->complete && !root->killed;
}

bool Tween::IsComplete() const { return core_ && core_->complete; }

bool Tween::IsNested() const { return core_ && core_->parent; }

float Tween::Elapsed(bool includeLoops) const {
  if (!core_) return 0;
  return static_cast<float>(includeLoops ? core_->position : core_->LocalPosition());
}

float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  // Tested before the loop count, so an endless tween still reports the length of one loop. A 2
  // second tween with 3 loops gives 2 here and 6 below.
  if (!includeLoops) return static_cast<float>(core_->CycleDuration());
  return core_->loops < 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(core_->FullDuration());
}

int Tween::CompletedLoops() const { return core_ ? static_cast<int>(core_->completedLoops) : 0; }

// An empty handle gives 0, the same answer as a tween held by SetTimeScale(0).
float Tween::timeScale() const { return core_ ? static_cast<float>(core_->timeScale) : 0; }

const Object* Tween::target() const { return core_ ? core_->target : nullptr; }

}  // namespace engine
