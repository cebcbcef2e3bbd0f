#pragma once
// The intrigue effect of a reel: particles at its top and along its lines,
// and a light that fades in and then pulses until it is stopped.
#include <string>
#include <vector>

#include "platform/anim/particles/ParticleSystem.h"
#include "platform/anim/render/SpriteRenderer.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace Tavrin::MiniGames::Slots {

class ReelIntrigueController : public engine::Behaviour {
 public:
  static constexpr float LightFadeDuration = 0.5f;
  static constexpr float LightPulseAlpha = 0.5f;

  // Set in the template; the lines may be empty.
  engine::Ref<engine::SpriteRenderer> m_reelLight;
  engine::Ref<engine::ParticleSystem> m_topParticles;
  std::vector<engine::Ref<engine::ParticleSystem>> m_particleLines;

  void ActivateIntrigue();
  void DeactivateIntrigue();

  bool IsLightPulsing() const { return m_reelLightTween.IsActive(); }

  // An effect object under `parent`: a hidden light and particle systems that
  // wait to be played.
  static ReelIntrigueController* Create(engine::Transform* parent, const std::string& name, int lineCount = 2);

 private:
  void StartLight();
  void StopLight();
  void OnLightShown();
  engine::Tween FadeLight(float alpha, float duration);

  engine::Sequence m_reelLightTween;
  engine::Tween m_lightFadeIn;
  engine::Tween m_lightFadeOut;
};

}  // namespace Tavrin::MiniGames::Slots
