/*
 * Animates one card and shows what it holds: it grows in and sways, turns over when selected or
 * deselected, and passes clicks to onClicked. SetReward fills in the icons and the label,
 * SetBusted sets a flag, and ShowFace puts the outcome on view in the middle of a turn. _sequence
 * holds the current movement, which Appear, Select and Deselect kill before starting their own, so
 * that two do not pull at one transform. Initialize has to run before Reset, which moves the card
 * back to the position stored there.
 */
#include "minigames/cards/Card.h"

#include <string>

#include "economy/numbers/Extensions.h"
#include "economy/rooms/RoomsHolder.h"
#include "platform/engine/core/Random.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace UI::Windows::CardGame {

using engine::Vector3;

void Card::Initialize() { _defaultPosition = transform()->localPosition(); }

void Card::Appear(float appearTime, float angle) {
  _sequence.Kill();
  engine::Transform* t = transform();
  t->SetLocalScale(Vector3::zero());
  // The card starts at -angle, where each round of the swing also ends, so neither the first swing
  // nor a repeat jumps: with 5 it goes -5, 5, -5.
  t->SetLocalEulerAngles({0, 0, -angle});
  // Drawn once per appearance and used for both directions, so one card sways evenly while several
  // cards fall out of step with each other.
  const float wobble = engine::Random::Range(1.f, 2.f);
  engine::Sequence grow = engine::Tweens::NewSequence();
  grow.Append(engine::TransformTweens::Scale(t, 1.f, appearTime));
  grow.AppendCallback(engine::Action<>::Owned(this, [this, angle, wobble] {
    engine::Transform* self = transform();
    engine::Sequence swing = engine::Tweens::NewSequence();
    swing.Append(engine::TransformTweens::LocalRotate(self, {0, 0, angle}, wobble));
    swing.Append(engine::TransformTweens::LocalRotate(self, {0, 0, -angle}, wobble));
    swing.SetLoops(-1);
    swing.SetTarget(this);
    // Takes the place of the finished growth, so that the next Kill reaches the endless swing.
    _sequence = swing;
  }));
  grow.SetTarget(this);
  _sequence = grow;
}

// Narrows the card to no width in half a second, swaps the face while it cannot be seen, and
// widens it in another half. The steps join the end of the caller's sequence, so the place of the
// call decides when the card turns.
void Card::AppendTurn(engine::Sequence& sequence) {
  engine::Transform* t = transform();
  sequence.Append(engine::TransformTweens::Scale(t, Vector3{0, 1, 1}, 0.5f));
  sequence.AppendCallback(engine::Action<>::Owned(this, [this] { ShowFace(); }));
  sequence.Append(engine::TransformTweens::Scale(t, Vector3::one(), 0.5f));
}

void Card::ShowFace() {
  if (engine::ui::Image* face = image.get()) face->SetSprite(_busted ? bustedBackground.get() : defaultBackground.get());
  if (engine::GameObject* item = cardItem.get()) item->SetActive(!_busted);
  if (engine::GameObject* mark = bustedMark.get()) mark->SetActive(_busted);
}

void Card::Select(engine::Action<> onComplete) {
  _sequence.Kill();
  engine::Transform* t = transform();
  const Vector3 raised = t->localPosition() + Vector3{0, 20, 0};
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.Append(engine::TransformTweens::LocalRotate(t, Vector3::zero(), 0.3f));
  AppendTurn(sequence);
  // Runs 1.3 seconds in (0.3 to straighten, 1 to turn), so onComplete is called before the
  // one-second rise begins.
  sequence.AppendCallback(engine::Action<>::Owned(this, [this, onComplete] {
    if (engine::GameObject* particles = selectedParticles.get()) particles->SetActive(true);
    if (onComplete) onComplete();
  }));
  sequence.Append(engine::TransformTweens::LocalMove(t, raised, 1.f));
  sequence.SetTarget(this);
  _sequence = sequence;
}

void Card::Deselect(engine::Action<> onComplete) {
  _sequence.Kill();
  engine::Transform* t = transform();
  const Vector3 lowered = t->localPosition() - Vector3{0, 20, 0};
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.Append(engine::TransformTweens::LocalRotate(t, Vector3::zero(), 0.3f));
  sequence.Append(engine::TransformTweens::LocalMove(t, lowered, 1.f));
  AppendTurn(sequence);
  // Unlike in Select, the callback comes last, with the card lowered and turned: 0.3 + 1 + 1 = 2.3
  // seconds in.
  if (onComplete) sequence.AppendCallback(std::move(onComplete));
  sequence.SetTarget(this);
  _sequence = sequence;
}

std::optional<std::string> Card::Label(const CardGameReward& reward, const bignum::BigInteger& income) {
  switch (reward.reward) {
    case CardGameRewardType::Kisses:
      return Extensions::ToReadableString(income);
    case CardGameRewardType::Time:
      return std::to_string(reward.value) + "min";
    case CardGameRewardType::Crystals:
      return std::to_string(reward.value);
    case CardGameRewardType::Booster:
      break;
  }
  // Reached by Booster, which has no text; SetReward then hides the label.
  return std::nullopt;
}

void Card::SetReward(const CardGameReward& reward) {
  _reward = reward;
  // An icon belongs to the reward type whose numeric value equals its index, so the order of icons
  // must follow the enum.
  for (size_t i = 0; i < icons.size(); ++i)
    if (engine::ui::Image* icon = icons[i].get())
      icon->gameObject()->SetActive(static_cast<int>(i) == static_cast<int>(reward.reward));
  bignum::BigInteger income;
  // The value counts minutes here, so 45 asks for the income of 2700 seconds; the other types do
  // not need the rooms.
  if (reward.reward == CardGameRewardType::Kisses)
    if (const auto* rooms = _roomsHolder.Value()) income = rooms->IncomeForSeconds(reward.value * 60);
  const std::optional<std::string> label = Label(reward, income);
  // The spoken meaning set for a Time reward is emptied for other types, so a card given a new
  // reward does not keep the old wording.
  if (engine::ui::Text* t = text.get()) {
    t->gameObject()->SetActive(label.has_value());
    if (label) t->SetText(*label);
    // "45min" reads "45 min of income" to a person who cannot see the clock beside it.
    if (reward.reward == CardGameRewardType::Time)
      engine::ui::AccessibleLabel::On(t->gameObject(), "Labels/INCOME_MINUTES", {std::to_string(reward.value)});
    else if (auto* meaning = t->gameObject()->GetComponent<engine::ui::AccessibleLabel>())
      meaning->Set({});
  }
}

// Nothing changes on view until ShowFace reads the flag, so it has to be set before the middle of
// the turn.
void Card::SetBusted() { _busted = true; }

void Card::Reset() {
  _reward.reset();
  _busted = false;
  // Undoes the moves of Select and Deselect; scale and angle are left to Appear, which sets both.
  transform()->SetLocalPosition(_defaultPosition);
  if (engine::ui::Image* face = image.get()) face->SetSprite(defaultImage.get());
  if (engine::GameObject* item = cardItem.get()) item->SetActive(false);
  if (engine::GameObject* particles = selectedParticles.get()) particles->SetActive(false);
  if (engine::GameObject* mark = bustedMark.get()) mark->SetActive(false);
}

void Card::OnPointerClick(engine::ui::PointerEventData&) {
  if (onClicked) onClicked(this);
}

// The swing has no end of its own, so it is stopped with the card.
void Card::OnDestroy() { _sequence.Kill(); }

}  // namespace UI::Windows::CardGame
