/*
 * Drives a money notice from its hidden start state to its fade-out. Prepare hides the view and
 * its texts, and PlayMoney then puts the tweens and callbacks on one sequence and hands that to
 * Play. Prepare has to come first, because the fades and pops start from the zero alpha and zero
 * scale it sets.
 */
#include "slots/presentation/notifications/SlotMoneyNotification.h"

#include "platform/tween/Tweens.h"

namespace Tavrin::MiniGames::Slots::Notifications {

void SlotMoneyNotification::Prepare() {
  SetAlpha(m_canvasGroup.get(), 0);
  if (NotificationNumberLabel* label = m_winLabel.get()) {
    label->SetAxisYOffset(LABEL_OFFSET);
    label->SetValue(-1, false);
  }
  for (engine::ui::Text* text : {m_infoLabel.get(), m_titleLabel.get()})
    if (text) {
      text->transform()->SetLocalScale(engine::Vector3::zero());
      SetAlpha(text, 0);
    }
  SetVisible(true);
}

void SlotMoneyNotification::PlayMoney(int win, bool fadeLabelIn) {
  engine::ui::CanvasGroup* view = m_canvasGroup.get();
  NotificationNumberLabel* label = m_winLabel.get();
  // The callbacks run later, when the view may be gone, so they hold an engine reference and test
  // it first.
  engine::Ref<SlotMoneyNotification> self(this);
  auto pop = [](engine::Tween tween) {
    tween.SetEase(engine::Ease::OutBack);
    return tween;
  };
  engine::Sequence timeline = engine::Tweens::NewSequence();
  timeline.Insert(0, Fade(view, 1, 0.5f));
  if (label && fadeLabelIn) timeline.Insert(0, label->MakeFadeAnimation(0, 1, 0.5f));
  timeline.InsertCallback(0.15f, engine::Action<>([self] {
    if (!self) return;
    PlayAll(self->m_particles);
    if (self->m_chipParticles) self->m_chipParticles->SetParticlesState(true);
  }));
  engine::ui::Text* title = m_titleLabel.get();
  engine::ui::Text* info = m_infoLabel.get();
  timeline.Insert(0.25f, Fade(title, 1, 0.5f));
  timeline.Insert(0.25f, pop(ScaleTo(title ? title->transform() : nullptr, 1, 0.5f)));
  timeline.Insert(0.45f, Fade(info, 1, 0.5f));
  timeline.Insert(0.45f, pop(ScaleTo(info ? info->transform() : nullptr, 1, 0.5f)));
  if (label) timeline.Insert(0, label->MakeAnimIncreaseWithScale(win, 0.7f, 1.0f, 2.0f, true));
  // Just past the 2 s count. The chips stop at 2.5001 s, and the view fades from 3.5001 s to
  // 4.0001 s.
  const float group = 2.0001f;
  timeline.InsertCallback(group + 0.5f, engine::Action<>([self] {
    if (self && self->m_chipParticles) self->m_chipParticles->SetParticlesState(false);
  }));
  const float out = group + 0.5f + 1.0f;
  timeline.Insert(out, Fade(view, 0, 0.5f));
  if (label) timeline.Insert(out, label->MakeFadeAnimation(0, 0.5f));
  Play(timeline);
}

}  // namespace Tavrin::MiniGames::Slots::Notifications
