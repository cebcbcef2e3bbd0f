/*
 * Plays and stops the particles and the light of an intrigue. The light runs on a chain of tweens:
 * a fade-in whose completion starts an endless pulse, and a fade-out that a stop starts from a
 * running pulse and that disables the renderer at its end. The tween handles are kept so that a
 * later start or stop can end what is still running. Particle systems that are unset are passed
 * over.
 */
#include "slots/reels/ReelIntrigueController.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Tavrin::MiniGames::Slots {
namespace {

engine::ParticleSystem* MakeParticles(engine::Transform* parent, const std::string& name) {
  auto* particles = engine::GameObject::Create(name, parent)->AddComponent<engine::ParticleSystem>();
  particles->SetPlayOnAwake(false);
  particles->Stop();
  return particles;
}

}  // namespace

void ReelIntrigueController::ActivateIntrigue() {
  if (engine::ParticleSystem* top = m_topParticles.get()) top->Play();
  for (const auto& line : m_particleLines)
    if (line) line->Play();
  StartLight();
}

// ReelController calls this on each StopMotion, even when no intrigue ran. A second call finds no
// active pulse and lets a fade-out under way finish.
void ReelIntrigueController::DeactivateIntrigue() {
  if (engine::ParticleSystem* top = m_topParticles.get()) top->Stop();
  for (const auto& line : m_particleLines)
    if (line) line->Stop();
  StopLight();
}

// Both lambdas hold the plain pointer and use it unchecked, so the light must be set before a fade
// is built.
engine::Tween ReelIntrigueController::FadeLight(float alpha, float duration) {
  engine::SpriteRenderer* light = m_reelLight.get();
  return engine::Tweens::To(
      light, [light] { return light->color().a; },
      [light](float a) { light->SetColor(light->color().WithAlpha(a)); }, alpha, duration);
}

void ReelIntrigueController::StartLight() {
  // Comes first because it may turn a running pulse into a new fade-out, which the Kill below then
  // ends too.
  StopLight();
  // A fade-out still running would hide the light again at its end.
  m_lightFadeOut.Kill();
  m_lightFadeOut = {};
  engine::SpriteRenderer* light = m_reelLight.get();
  if (!light) return;
  light->SetEnabled(true);
  light->SetColor(light->color().WithAlpha(0));
  m_lightFadeIn = FadeLight(1, LightFadeDuration).OnComplete(engine::Bind<&ReelIntrigueController::OnLightShown>(this));
}

void ReelIntrigueController::OnLightShown() {
  m_lightFadeIn = {};
  m_reelLightTween = engine::Tweens::NewSequence();
  // Starts from the full alpha the fade-in left and returns to it, 1 to 0.5 to 1 in one second, so
  // the loops join without a jump.
  m_reelLightTween.Append(FadeLight(LightPulseAlpha, LightFadeDuration).SetEase(engine::Ease::InOutCubic))
      .Append(FadeLight(1, LightFadeDuration).SetEase(engine::Ease::InOutCubic))
      .SetLoops(-1)
      .SetTarget(m_reelLight.get());
}

void ReelIntrigueController::StopLight() {
  // A light still fading in is stopped as well, so no pulse starts after the stop.
  m_lightFadeIn.Kill();
  m_lightFadeIn = {};
  if (m_reelLightTween.IsActive()) {
    m_reelLightTween.Kill();
    if (engine::SpriteRenderer* light = m_reelLight.get()) {
      // The reference is asked again when the fade ends, and a null light is skipped.
      engine::Ref<engine::SpriteRenderer> fading = light;
      m_lightFadeOut = FadeLight(0, LightFadeDuration).OnComplete([fading] {
        if (engine::SpriteRenderer* shown = fading.get()) shown->SetEnabled(false);
      });
    }
  }
  m_reelLightTween = {};
}

ReelIntrigueController* ReelIntrigueController::Create(engine::Transform* parent, const std::string& name,
                                                       int lineCount) {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  auto* intrigue = root->AddComponent<ReelIntrigueController>();
  auto* light = engine::GameObject::Create("Light", root->transform())->AddComponent<engine::SpriteRenderer>();
  light->SetColor(engine::Color::white().WithAlpha(0));
  light->SetEnabled(false);
  intrigue->m_reelLight = light;
  intrigue->m_topParticles = MakeParticles(root->transform(), "TopParticles");
  for (int i = 0; i < lineCount; ++i)
    intrigue->m_particleLines.emplace_back(MakeParticles(root->transform(), "Line" + std::to_string(i)));
  return intrigue;
}

}  // namespace Tavrin::MiniGames::Slots
