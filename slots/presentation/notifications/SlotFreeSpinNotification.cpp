/*
 * Plays the free-spin award: an emblem bounces in, moves down while the number grows and counts up
 * from 0, and then all fades out. The first part is appended step by step, while the later parts
 * are inserted at times worked out from it, so a changed duration in the first part also needs a
 * new value for the insert time.
 */
#include "slots/presentation/notifications/SlotFreeSpinNotification.h"

#include "platform/tween/Tweens.h"

namespace Tavrin::MiniGames::Slots::Notifications {

void SlotFreeSpinNotification::ActivateNotification(const Data::SlotNotificationBundle& bundle) {
  const int n = bundle.GetNumber("FreeSpins");
  NotificationNumberLabel* label = m_amountSpinsLabel.get();
  engine::ui::RectTransform* labelRect = label ? label->GetLabelTransform() : nullptr;
  engine::ui::RectTransform* emblem = m_freeSpinTransform.get();
  engine::ui::CanvasGroup* view = m_canvasGroup.get();
  if (label) label->SetAxisYOffset(LABEL_OFFSET);
  // The label and emblem start at scale 0, so they stay unseen until their own scale tweens begin.
  if (labelRect) labelRect->SetLocalScale(engine::Vector3::zero());
  SetAlpha(view, 0);
  SetVisible(true);
  if (emblem) {
    emblem->SetAnchoredPosition(engine::Vector2(0, 0));
    emblem->SetLocalScale(engine::Vector3::zero());
  }
  auto eased = [](engine::Tween tween, engine::Ease ease) {
    tween.SetEase(ease);
    return tween;
  };
  engine::Ref<SlotFreeSpinNotification> self(this);
  engine::Sequence timeline = engine::Tweens::NewSequence();
  timeline.Append(Fade(view, 1, 0.25f));
  timeline.AppendCallback(engine::Action<>([self] {
    if (self) Play(self->m_freeSpinParticle);
  }));
  timeline.Append(eased(ScaleTo(emblem, 1.2f, 0.4f), engine::Ease::InOutQuad));
  timeline.Append(eased(ScaleTo(emblem, 0.9f, 0.1f), engine::Ease::InOutQuad));
  timeline.Append(eased(ScaleTo(emblem, 1.1f, 0.2f), engine::Ease::InOutQuad));
  timeline.Append(eased(ScaleTo(emblem, 1.0f, 0.1f), engine::Ease::InOutQuad));
  timeline.AppendInterval(0.5f);
  // The end of the appended part: 0.25 + 0.4 + 0.1 + 0.2 + 0.1 + 0.5 = 1.55. A missing emblem does
  // not shift it, because ScaleTo then returns an interval of equal length.
  const float at = 1.55f;
  timeline.Insert(at, eased(ScaleTo(labelRect, 2.0f, 0.7f), engine::Ease::InOutQuart));
  if (label) timeline.Insert(at, label->MakeAnimationIncrease(n, false, 0.7f));
  timeline.Insert(at, AnchorY(emblem, -260, 0.5f));
  timeline.InsertCallback(at + 0.45f, engine::Action<>([self] {
    if (!self) return;
    Play(self->m_backParticles);
    Play(self->m_backStarParticles);
  }));
  // The second stage starts at 2.25, just as the number's growth to double size and its count end;
  // the emblem has rested since 2.05.
  timeline.Insert(at + 0.7f, eased(ScaleTo(labelRect, 1.0f, 0.5f), engine::Ease::InOutQuart));
  timeline.Insert(at + 0.7f, AnchorY(emblem, -156, 0.5f));
  timeline.AppendInterval(1.0f);
  // The second stage ends at 1.55 + 1.2 = 2.75, so after the 1 second hold the fade runs from 3.75
  // to 4.0.
  const float out = at + 1.2f + 1.0f;
  if (label) timeline.Insert(out, label->MakeFadeAnimation(0, 0.25f));
  timeline.Insert(out, Fade(view, 0, 0.25f));
  Play(timeline);
}

}  // namespace Tavrin::MiniGames::Slots::Notifications
