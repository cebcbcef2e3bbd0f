/*
 * Builds the tweens that bring a reward card in. Init sets the starting pose and belongs before
 * the flight; FlyToParent then runs movement, scaling and fading side by side from time 0. With
 * the default durations, movement and scaling take 0.25 + 0.75 = 1 second and the fade only the
 * first 0.25.
 */
#include "hotel/collection/views/RewardTween.h"

#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace UI::Puzzles {

void RewardTween::Init() {
  if (auto* a = anchor.get()) {
    a->SetLocalScale({0.2f, 0.2f, 0.2f});
    a->SetAnchoredPosition({startPosition.x, startPosition.y});
  }
  for (const auto& canvas : canvasesToHide)
    if (canvas) canvas->SetAlpha(0);
}

engine::Sequence RewardTween::FlyToParent() {
  engine::Sequence sequence = FlyTransform();
  sequence.Insert(0, FlyScale());
  sequence.Insert(0, ShowCanvas());
  return sequence;
}

engine::Sequence RewardTween::FlyTransform() {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  engine::ui::RectTransform* a = anchor.get();
  engine::ui::RectTransform* target = layoutTarget.get();
  if (a && target) {
    // The target's position is read while the sequence is being built, so layoutTarget must
    // already be in its final place; a later move is not followed.
    sequence.Append(engine::TransformTweens::Move(a, target->position(), startDuration));
    sequence.Append(engine::TransformTweens::PunchPosition(a, engine::Vector3{1, 1, 1} * overshoot, endDuration, 0, 0));
  }
  sequence.SetEase(engine::Ease::InOutSine);
  engine::Ref<engine::ui::RectTransform> place = layoutTarget;
  // Appended last, so the card changes parent only after the flight, or without one when anchor is
  // missing. It moves this object's own transform, not anchor, and checks both references because
  // it runs later.
  sequence.AppendCallback([self = engine::Ref<RewardTween>(this), place] {
    if (self && place) self->transform()->SetParent(place.get());
  });
  return sequence;
}

engine::Sequence RewardTween::FlyScale() {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (engine::ui::RectTransform* a = anchor.get()) {
    sequence.Append(engine::TransformTweens::Scale(a, 1.0f, startDuration));
    sequence.Append(engine::TransformTweens::PunchScale(a, engine::Vector3{1, 1, 1} * overshoot, endDuration, 0, 0));
  }
  sequence.SetEase(engine::Ease::InOutSine);
  return sequence;
}

engine::Sequence RewardTween::ShowCanvas() {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  engine::Ref<RewardTween> self(this);
  // Shared because OnPlay writes the value and the tween reads it. The first canvas's alpha is the
  // starting point for all of them: from 0.4, t = 0.5 gives 0.4 + 0.6 * 0.5 = 0.7.
  auto from = std::make_shared<float>(0.0f);
  sequence.OnPlay([self, from] {
    if (!self) return;
    *from = self->canvasesToHide.empty() || !self->canvasesToHide[0] ? 0.0f : self->canvasesToHide[0]->alpha();
    for (const auto& canvas : self->canvasesToHide)
      if (canvas) canvas->SetAlpha(0);
  });
  sequence.Append(engine::Tweens::Float(0, 1, startDuration, [self, from](float t) {
    if (self) self->SetColor({1, 1, 1, *from + (1 - *from) * t});
  }));
  return sequence;
}

void RewardTween::SetColor(engine::Color color) {
  for (const auto& canvas : canvasesToHide)
    if (canvas) canvas->SetAlpha(color.a);
}

}  // namespace UI::Puzzles
