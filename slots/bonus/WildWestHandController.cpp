/*
 * Drives the gun hand with two separate tweens: an endless sway of its position and a short recoil
 * of its rotation, so a shot need not stop the sway. Both handles are kept so that a running tween
 * is killed before it is replaced or the object goes.
 */
#include "slots/bonus/WildWestHandController.h"

#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

void WildWestHandController::StartMotion() {
  StopMotion();
  engine::ui::RectTransform* hand = m_handTransform.get();
  if (!hand) return;
  m_motionTween = engine::TransformTweens::LocalPath(
      hand, {{45, -24, 0}, {24, -11, 0}, {36, -42, 0}, {46, 0, 0}, {34, 35, 0}, {24, -28, 0}}, HAND_DURATION, 10);
  m_motionTween.SetEase(engine::Ease::Linear);
  // Minus one repeats without end, so the sway lasts until StopMotion.
  m_motionTween.SetLoops(-1, engine::LoopType::Yoyo);
}

void WildWestHandController::HandFire() {
  engine::ui::RectTransform* hand = m_handTransform.get();
  if (!hand) return;
  // A quick second shot drops the running recoil; otherwise two sequences would turn the same
  // hand.
  if (m_fireTween) m_fireTween.Kill();
  engine::Sequence recoil = engine::Tweens::NewSequence();
  recoil.SetTarget(this);
  recoil.Append(engine::TransformTweens::LocalRotate(hand, {0, 0, -17}, 0.15f));
  engine::Ref<engine::ParticleSystem> flash = m_fireParticle;
  // The flash plays 0.15 s in, between the first and second turn of a 0.6 s recoil.
  recoil.AppendCallback(engine::Action<>::Owned(this, [flash] {
    if (engine::ParticleSystem* particles = flash.get()) particles->Play();
  }));
  recoil.Append(engine::TransformTweens::LocalRotate(hand, {0, 0, -34}, 0.1f));
  recoil.Append(engine::TransformTweens::LocalRotate(hand, {0, 0, -17}, 0.1f));
  recoil.Append(engine::TransformTweens::LocalRotate(hand, {0, 0, 0}, 0.25f));
  m_fireTween = recoil;
}

void WildWestHandController::StopMotion() {
  if (m_motionTween) m_motionTween.Kill();
  m_motionTween = engine::Tween();
}

void WildWestHandController::OnDestroy() {
  StopMotion();
  if (m_fireTween) m_fireTween.Kill();
}

}  // namespace Tavrin::MiniGames::Slots::BonusGames
