/*
 * Runs the life of a notice: hidden on Awake, driven by a single timeline, then completed and
 * hidden again. A derived view builds a sequence from the static helpers and passes it to Play,
 * which replaces the running timeline and makes Finish its completion callback. The helpers accept
 * a null target and return an empty interval of the same duration, so a view with missing parts
 * keeps its timing.
 */
#include "slots/presentation/notifications/SlotBaseNotification.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"

namespace Tavrin::MiniGames::Slots::Notifications {

void SlotBaseNotification::Awake() { SetVisible(false); }

// Finish is bound to a bare this pointer, so the timeline must not outlive the view.
void SlotBaseNotification::OnDestroy() { _timeline.Kill(); }

void SlotBaseNotification::SendNoficationCompleted() {
  if (NotificationCompletedEvent.HasHandlers()) NotificationCompletedEvent.Invoke();
}

void SlotBaseNotification::Finish() {
  // Handlers run before the view is hidden, so during the event its object has not yet been
  // switched off by this call.
  SendNoficationCompleted();
  SetVisible(false);
}

void SlotBaseNotification::Play(engine::Sequence timeline) {
  // The former timeline is killed first, so two timelines never drive the same view.
  _timeline.Kill();
  timeline.SetTarget(this);
  timeline.OnComplete(engine::Action<>::Bind<&SlotBaseNotification::Finish>(this));
  _timeline = timeline;
}

engine::Tween SlotBaseNotification::Fade(engine::ui::CanvasGroup* group, float to, float duration) {
  if (!group) return engine::Tweens::NewSequence().AppendInterval(duration);
  return engine::ui::UITweens::Fade(group, to, duration);
}

engine::Tween SlotBaseNotification::Fade(engine::ui::Graphic* graphic, float to, float duration) {
  if (!graphic) return engine::Tweens::NewSequence().AppendInterval(duration);
  return engine::ui::UITweens::Fade(graphic, to, duration);
}

engine::Tween SlotBaseNotification::ScaleTo(engine::Transform* transform, float to, float duration) {
  if (!transform) return engine::Tweens::NewSequence().AppendInterval(duration);
  return engine::TransformTweens::Scale(transform, to, duration);
}

engine::Tween SlotBaseNotification::AnchorY(engine::ui::RectTransform* rect, float to, float duration) {
  if (!rect) return engine::Tweens::NewSequence().AppendInterval(duration);
  return engine::ui::UITweens::AnchorPosY(rect, to, duration);
}

engine::Tween SlotBaseNotification::Call(engine::Action<> action) {
  // Wraps an action as a tween of no length, so it can be placed wherever a tween is expected.
  return engine::Tweens::NewSequence().AppendCallback(std::move(action));
}

void SlotBaseNotification::Play(const engine::Ref<engine::ParticleSystem>& system) {
  if (engine::ParticleSystem* particles = system.get()) particles->Play();
}

void SlotBaseNotification::PlayAll(const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
  for (const auto& system : systems) Play(system);
}

void SlotBaseNotification::StopAll(const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
  for (const auto& system : systems)
    if (engine::ParticleSystem* particles = system.get()) particles->Stop();
}

void SlotBaseNotification::SetAlpha(engine::ui::CanvasGroup* group, float alpha) {
  if (group) group->SetAlpha(alpha);
}

void SlotBaseNotification::SetAlpha(engine::ui::Graphic* graphic, float alpha) {
  // Only the alpha changes; the graphic keeps its colour.
  if (graphic) graphic->SetColor(graphic->color().WithAlpha(alpha));
}

}  // namespace Tavrin::MiniGames::Slots::Notifications
