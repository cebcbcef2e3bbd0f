/*
 * Tracks playback as a flag and a clock: enabling or Play starts it, Update advances it, and
 * reaching the duration wraps or stops it. PlaySelf and StopSelf act on one system; the public
 * calls fan out to them over the hierarchy.
 */
#include "platform/anim/particles/ParticleSystem.h"

#include <cmath>

#include "platform/engine/loop/Time.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) {
    PlaySelf();
    return;
  }
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) system->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
  if (!withChildren) {
    StopSelf();
    return;
  }
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true)) system->StopSelf();
}

void ParticleSystem::Clear(bool withChildren) {}

void ParticleSystem::PlaySelf() {
  // An inactive object cannot play.
  if (playing_ || !isActiveAndEnabled()) return;
  playing_ = true;
  time_ = 0;
  ++playCount_;
}

void ParticleSystem::StopSelf() {
  playing_ = false;
  time_ = 0;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake_) PlaySelf();
}

void ParticleSystem::OnDisable() { StopSelf(); }

void ParticleSystem::Update() {
  if (!playing_) return;
  time_ += unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (time_ < duration_) return;
  // Wrapping keeps the overshoot: with duration 5, a time of 5.3 becomes 0.3. A zero duration
  // would make fmod return NaN.
  if (loop_) time_ = duration_ > 0 ? std::fmod(time_, duration_) : 0;
  else StopSelf();
}

}  // namespace engine
