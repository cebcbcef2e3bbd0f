#pragma once
// The WildWest gun hand: sways along a path while the game is up and
// recoils on every shot.
#include "platform/anim/particles/ParticleSystem.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/RectTransform.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

class WildWestHandController : public engine::Behaviour {
 public:
  static constexpr float HAND_DURATION = 10.0f;

  engine::Ref<engine::ui::RectTransform> m_handTransform;
  engine::Ref<engine::ParticleSystem> m_fireParticle;

  void StartMotion();
  void HandFire();
  void StopMotion();
  bool IsSwaying() const { return static_cast<bool>(m_motionTween) && m_motionTween.IsActive(); }

 protected:
  void OnDestroy() override;

 private:
  engine::Tween m_motionTween;
  engine::Tween m_fireTween;
};

}  // namespace Tavrin::MiniGames::Slots::BonusGames
