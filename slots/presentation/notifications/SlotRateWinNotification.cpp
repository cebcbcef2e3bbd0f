/*
 * Plays a win notice whose length grows with the rate. ActivateNotification resets the view,
 * builds a word track that swaps the word image once per rate step, and nests that track in a main
 * timeline with the number count, the particles and the closing fade. Both are timed from the same
 * duration, so the words and the number finish close together.
 */
#include "slots/presentation/notifications/SlotRateWinNotification.h"

#include <algorithm>

#include "platform/tween/Tweens.h"

namespace Tavrin::MiniGames::Slots::Notifications {

engine::Sprite* SlotRateWinNotification::RateSprite(int index) const {
  if (m_rateSprites.empty()) return nullptr;
  // The index is clamped to the list: with five sprites, index 7 gives the one at 4.
  return m_rateSprites[std::clamp(index, 0, static_cast<int>(m_rateSprites.size()) - 1)].get();
}

engine::Sprite* SlotRateWinNotification::Word() const {
  engine::ui::Image* image = m_rateImage.get();
  return image ? image->sprite() : nullptr;
}

void SlotRateWinNotification::ActivateNotification(const Data::SlotNotificationBundle& bundle) {
  // A negative rate counts as 0: no word change, and a count of 2 s. Rate 2 gives a count of 6 s.
  const int r = std::max(0, bundle.GetNumber("Rate"));
  const int win = bundle.GetNumber("RateWin");
  const float d = DURATION_FOR_ONE * static_cast<float>(r + 1);
  engine::ui::CanvasGroup* view = m_canvasGroup.get();
  NotificationNumberLabel* label = m_numberLabel.get();
  engine::ui::Image* word = m_rateImage.get();

  SetAlpha(view, 0);
  if (label) {
    label->SetAxisYOffset(LABEL_OFFSET);
    label->SetValue(-1, false);
  }
  SetVisible(true);
  if (engine::ui::RectTransform* particles = m_particlesTransform.get()) {
    engine::Vector2 position = particles->anchoredPosition();
    position.y = SMALL_RATE_PART_OFFSET;
    particles->SetAnchoredPosition(position);
  }
  if (word) word->SetSprite(RateSprite(0));
  if (engine::ui::RectTransform* container = m_rateContainerTr.get()) container->SetLocalScale(engine::Vector3::zero());

  // The word track.
  engine::Sequence wordTrack = engine::Tweens::NewSequence();
  engine::Tween grow = ScaleTo(m_rateContainerTr.get(), START_SCALE, 0.2f);
  grow.SetEase(engine::Ease::InOutSine);
  wordTrack.Append(grow);
  wordTrack.Append(ScaleTo(m_rateContainerTr.get(), 1.0f, d));
  engine::Ref<engine::ui::Image> wordRef = m_rateImage;
  engine::Ref<SlotRateWinNotification> self(this);
  for (int i = 0; i < r; ++i) {
    // Times are on the word track, which starts 0.25 s into the notice. For the first change the
    // old word fades from 1.4 to 1.78 s, is reset at 1.79 s, and the new one pops from 1.8 to 2.2
    // s.
    const float s = 2.0f * static_cast<float>(i) + 1.4f;
    wordTrack.Insert(s, Fade(word, 0, 0.38f));
    // The old word is transparent by now, so it can be scaled to zero and made opaque unseen.
    // Without the alpha reset the next word would pop in invisible.
    wordTrack.InsertCallback(s + 0.39f, engine::Action<>([wordRef] {
      if (engine::ui::Image* image = wordRef.get()) {
        image->transform()->SetLocalScale(engine::Vector3::zero());
        SetAlpha(image, 1);
      }
    }));
    engine::Tween pop = ScaleTo(word ? word->transform() : nullptr, 1.0f, 0.4f);
    pop.SetEase(engine::Ease::OutBack);
    wordTrack.Insert(s + 0.4f, pop);
    // The sprite is swapped as the pop begins, while the image is still near zero scale, so the
    // change does not show.
    wordTrack.InsertCallback(s + 0.4f, engine::Action<>([self, wordRef, i] {
      if (!self) return;
      if (engine::ui::Image* image = wordRef.get()) image->SetSprite(self->RateSprite(i + 1));
      PlayAll(self->m_underWordParticles);
    }));
  }

  engine::Sequence timeline = engine::Tweens::NewSequence();
  if (label) label->SetAlpha(0);
  timeline.Insert(0, Fade(view, 1, 0.5f));
  if (label) {
    timeline.Insert(0.25f, label->MakeFadeAnimation(1, 0.5f));
    // The final number scale rises by 0.0625 per rate step: 0.75 at rate 0 and 1.0 at rate 4. It
    // is not limited by the number of word images.
    timeline.Insert(0.25f, label->MakeAnimIncreaseWithScale(win, START_NUM_SCALE,
                                                            MIN_NUM_SCALE + static_cast<float>(r) * 0.0625f, d, true));
  }
  timeline.Insert(0.25f, wordTrack);
  timeline.InsertCallback(0.5f, engine::Action<>([self] {
    if (self) PlayAll(self->m_underWordParticles);
  }));
  timeline.InsertCallback(0.25f, engine::Action<>([self] {
    if (self) Play(self->m_numberParticle);
  }));
  timeline.InsertCallback(0.5f, engine::Action<>([self] {
    if (self && self->m_chipParticles) self->m_chipParticles->SetParticlesState(true);
  }));
  // The moment the word track ends: its 0.25 s start, the 0.2 s grow and the count d.
  const float held = d + 0.45f;
  timeline.InsertCallback(held, engine::Action<>([self] {
    if (self && self->m_chipParticles) self->m_chipParticles->SetParticlesState(false);
  }));
  timeline.InsertCallback(held + 1.5f, engine::Action<>([self] {
    if (self) StopAll(self->m_underWordParticles);
  }));
  timeline.Insert(held + 2.0f, Fade(view, 0, 0.75f));
  if (label) timeline.Insert(held + 2.0f, label->MakeFadeAnimation(0, 0.75f));
  // Appended, so it runs after the closing fade and the scale reset is not seen.
  timeline.AppendCallback(engine::Action<>([self] {
    if (self && self->m_numberLabel) self->m_numberLabel->ResetScale();
  }));
  Play(timeline);
}

}  // namespace Tavrin::MiniGames::Slots::Notifications
