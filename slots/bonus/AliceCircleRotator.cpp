/*
 * Runs two wheels side by side, each with its own small state machine. StartRotation arms both,
 * and Update then carries each one through speeding up, full speed and the wait for its start
 * angle, after which a tween sequence brings it to its segment. A finished sequence only raises
 * its wheel's flag; Update raises the event once both flags are up. The delays and sequences are
 * kept in members so that a later phase or the destruction of the component can kill them.
 */
#include "slots/bonus/AliceCircleRotator.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

void AliceCircleRotator::Awake() { Initialize(); }

// Copies the two targets into the wheels' arguments, so a target set afterwards takes effect only
// when this runs again. The opposite directions make the wheels turn against each other.
void AliceCircleRotator::Initialize() {
  // One of seven segments: 360 / 7 degrees.
  m_angleStep = 51.42857f;
  m_bigCyrcle = CyrcleArgs{};
  m_bigCyrcle.direction = 1;
  m_bigCyrcle.tr = m_bigRotationTarget;
  m_smallCyrcle = CyrcleArgs{};
  m_smallCyrcle.direction = -1;
  m_smallCyrcle.tr = m_smallRotationTarget;
}

void AliceCircleRotator::StartRotation(int bigIndex, int smallIndex) {
  engine::Log::Info("SPIN TO: " + std::to_string(bigIndex) + " " + std::to_string(smallIndex));
  SetPlayModeParticles(false);
  for (CyrcleArgs* args : {&m_bigCyrcle, &m_smallCyrcle}) {
    args->state = ReelState::Accelerate;
    args->currentSpeed = 0;
    args->velocitySpeed = 0;
    args->isCheckStartPoint = false;
    args->isStopCyrcle = false;
  }
  m_bigCyrcle.stopIndex = bigIndex;
  // The small wheel turns the negative way, so it counts its segments from the other end. Index 2
  // becomes 5, and -5 segments (-257.1°) is the same position as +2 segments (102.9°).
  m_smallCyrcle.stopIndex = AMOUNT_SEGMENT - smallIndex;
  m_isActivatedParticles = false;
}

void AliceCircleRotator::SetPlayModeParticles(bool state) {
  for (auto& particles : m_particles)
    if (engine::ParticleSystem* system = particles.get()) {
      if (state)
        system->Play();
      else
        system->Stop();
    }
}

// A wheel's state is already Idle while its stop sequence runs, so the sequences have to be asked
// as well.
bool AliceCircleRotator::IsRotating() const {
  return m_bigCyrcle.state != ReelState::Idle || m_smallCyrcle.state != ReelState::Idle ||
         (m_bigStop && m_bigStop.IsActive()) || (m_smallStop && m_smallStop.IsActive());
}

void AliceCircleRotator::Update() {
  CheckStartPoint(m_bigCyrcle);
  CheckStartPoint(m_smallCyrcle);
  Advance(m_bigCyrcle, true);
  Advance(m_smallCyrcle, false);
  if (m_bigCyrcle.isStopCyrcle && m_smallCyrcle.isStopCyrcle) {
    // Lowered before the event is raised, so one spin raises it once, even if a handler starts the
    // next spin.
    m_bigCyrcle.isStopCyrcle = false;
    m_smallCyrcle.isStopCyrcle = false;
    CompletedRotaion.Invoke();
  }
}

void AliceCircleRotator::CheckStartPoint(CyrcleArgs& args) {
  if (args.state == ReelState::Idle) return;
  engine::Transform* tr = args.tr.get();
  if (!tr) return;
  const float angle = tr->localEulerAngles().z;
  // Brings the distance to 3° into the range -180 to 180, so the window works across the zero
  // point. An angle of 359° gives -356, then 4, which is inside; 10° gives -7, which is outside.
  float d = std::fmod(3.0f - angle, 360.0f);
  if (d < 0) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  args.isCheckStartPoint = d > 0 && d < 5;
}

void AliceCircleRotator::Turn(CyrcleArgs& args) {
  if (engine::Transform* tr = args.tr.get())
    tr->Rotate({0, 0, args.currentSpeed * static_cast<float>(args.direction) * engine::Time::deltaTime()});
}

void AliceCircleRotator::Advance(CyrcleArgs& args, bool big) {
  switch (args.state) {
    case ReelState::Accelerate: {
      args.currentSpeed = engine::Mathf::SmoothDamp(args.currentSpeed, SPEED_ROTATION, args.velocitySpeed, SPEED_ACCE,
                                                    std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
      Turn(args);
      if (!m_isActivatedParticles && args.currentSpeed >= 50) {
        SetPlayModeParticles(true);
        m_isActivatedParticles = true;
      }
      // The damped speed only creeps towards its target, so 196 of the 200°/s counts as arrived
      // and the rest is set at once.
      if (args.currentSpeed >= SPEED_ROTATION * SPEED_PRECISION) {
        args.currentSpeed = SPEED_ROTATION;
        args.state = ReelState::Motion;
        CyrcleArgs* target = &args;
        engine::Tween& delay = big ? m_bigDelay : m_smallDelay;
        // A delay left from an earlier spin would otherwise send this wheel to Stopping too soon.
        if (delay) delay.Kill();
        delay = engine::Tweens::DelayedCall(DURATION_ROTATE, engine::Action<>::Owned(this, [this, target] {
          m_isActivatedParticles = false;
          target->state = ReelState::Stopping;
        }));
      }
      break;
    }
    case ReelState::Motion:
      Turn(args);
      break;
    case ReelState::Stopping:
      if (!args.isCheckStartPoint) {
        Turn(args);
      } else {
        // The stop sequence uses absolute angles and counts from zero, so the few degrees left in
        // the window are dropped here.
        if (engine::Transform* tr = args.tr.get()) tr->SetLocalEulerAngles({0, 0, 0});
        args.state = ReelState::Idle;
        StartStopSequence(args, big);
      }
      break;
    case ReelState::Idle:
      break;
  }
}

void AliceCircleRotator::StartStopSequence(CyrcleArgs& args, bool big) {
  engine::Transform* tr = args.tr.get();
  engine::Sequence& sequence = big ? m_bigStop : m_smallStop;
  if (sequence) sequence.Kill();
  sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  const float d = static_cast<float>(args.direction);
  auto step = [tr](float angle, float duration) {
    engine::Tween tween = engine::TransformTweens::LocalRotate(tr, {0, 0, angle}, duration);
    tween.SetEase(engine::Ease::Linear);
    return tween;
  };
  if (tr) {
    // Two full turns in steps of 120°, each step taking longer than the one before, from 0.4 s up
    // to 1.4 s.
    sequence.Append(step(120 * d, 0.4f)).Append(step(240 * d, 0.6f)).Append(step(360 * d, 0.8f));
    sequence.Append(step(120 * d, 1.0f));
    if (big) sequence.AppendCallback(engine::Action<>::Owned(this, [this] { SetPlayModeParticles(false); }));
    sequence.Append(step(240 * d, 1.2f)).Append(step(360 * d, 1.4f));
    const int k = args.stopIndex;
    // Time per segment at the speed of the last 120° step, about 0.6 s, so the creep goes on
    // without a jump in speed. Index 5 takes 1.8 s for three segments and 1.2 s for the other two;
    // index 0 adds nothing and rests after the full turns.
    const float t = m_angleStep / 120.0f * 1.4f;
    if (k >= 1 && k <= 3) {
      sequence.Append(step(m_angleStep * static_cast<float>(k) * d, static_cast<float>(k) * t));
    } else if (k >= 4) {
      sequence.Append(step(m_angleStep * 3 * d, 3 * t));
      sequence.Append(step(m_angleStep * static_cast<float>(k) * d, static_cast<float>(k - 3) * t));
    }
  }
  CyrcleArgs* target = &args;
  sequence.OnComplete(engine::Action<>::Owned(this, [target] { target->isStopCyrcle = true; }));
}

// The callbacks point into this component, so none may remain pending once it is gone.
void AliceCircleRotator::OnDestroy() {
  for (engine::Tween* tween : {static_cast<engine::Tween*>(&m_bigStop), static_cast<engine::Tween*>(&m_smallStop),
                               &m_bigDelay, &m_smallDelay})
    if (*tween) tween->Kill();
}

}  // namespace Tavrin::MiniGames::Slots::BonusGames
