/*
 * Resets the bonus start view to its invisible state and plays it in, holds it and fades it out on
 * one timeline. The times are absolute insert positions, so parts overlap and each can be moved
 * alone.
 */
#include "slots/presentation/notifications/SlotBonusGameNotification.h"

#include "platform/tween/Tweens.h"
#include "slots/model/SlotSignals.h"

namespace Tavrin::MiniGames::Slots::Notifications {

void SlotBonusGameNotification::ActivateNotification(const Data::SlotNotificationBundle& bundle) {
  if (GameCore::ISignalSystem* bus = Signals()) bus->Fire(BonusGameNotificationSignal{});
  engine::ui::CanvasGroup* view = m_canvasGroup.get();
  engine::ui::Text* title = m_titleLabel.get();
  engine::ui::Image* icon = m_bonusGameIcon.get();
  engine::ui::RectTransform* iconRect = m_bonusIconRectTr.get();
  // Alpha goes to 0 before the object is switched on, so the view does not flash at its former
  // alpha.
  SetAlpha(view, 0);
  SetVisible(true);
  if (icon) icon->SetSprite(bundle.GetSprite("BonusGameIcon"));
  if (title) {
    SetAlpha(title, 0);
    title->transform()->SetLocalScale(engine::Vector3::zero());
  }
  SetAlpha(icon, 0);
  if (iconRect) iconRect->SetLocalScale(engine::Vector3::zero());
  auto pop = [](engine::Tween tween) {
    // OutBack overshoots the target scale and then settles on it, which gives the pop.
    tween.SetEase(engine::Ease::OutBack);
    return tween;
  };
  engine::Ref<SlotBonusGameNotification> self(this);
  engine::Sequence timeline = engine::Tweens::NewSequence();
  timeline.Insert(0, Fade(view, 1, 0.5f));
  timeline.Insert(0.25f, Fade(title, 1, 0.5f));
  timeline.Insert(0.25f, pop(ScaleTo(title ? title->transform() : nullptr, 1, 0.5f)));
  timeline.InsertCallback(0.35f, engine::Action<>([self] {
    if (!self) return;
    Play(self->m_backSmallStar);
    Play(self->m_backFirework);
  }));
  timeline.Insert(0.4f, Fade(icon, 1, 0.5f));
  timeline.Insert(0.4f, pop(ScaleTo(iconRect, 1, 0.7f)));
  // The icon's scale ends last, at 0.4 + 0.7 = 1.1; after a hold of 2 seconds the view fades from
  // 3.1 to 3.6.
  timeline.Insert(1.1f + 2.0f, Fade(view, 0, 0.5f));
  Play(timeline);
}

}  // namespace Tavrin::MiniGames::Slots::Notifications
