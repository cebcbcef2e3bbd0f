/*
 * Shows one bottle's outcome as a prize label and, for a prize, a breaking top. ActivateIdelState
 * puts the bottle back to whole and hides the label; ActivateItem then plays one shot from that
 * pose. Parts missing from the template are skipped, so a bare bottle still returns a sequence.
 */
#include "slots/bonus/WildWestBottleView.h"

#include "framework/ui/window/UIUtility.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

void WildWestBottleView::SetValue(int value) {
  // The sign is turned round for display: -5 shows "+5" and 5 shows "$5". Widening before the
  // negation keeps the lowest int from overflowing.
  if (value < 0)
    SetValue(engine::Format("+{0}", -static_cast<long long>(value)));
  else if (value > 0)
    SetValue(engine::Format("${0}", value));
  else
    SetValue(std::string("MISS"));
}

void WildWestBottleView::SetValue(const std::string& value) {
  if (engine::ui::Text* text = m_value.get()) text->SetText(value);
}

bool WildWestBottleView::IsWhole() const {
  // The button's interactable flag doubles as the "not yet shot" state, and ActivateItem does not
  // clear it.
  const engine::ui::Button* button = m_handler.get();
  return button && button->interactable();
}

void WildWestBottleView::ActivateIdelState() {
  if (engine::ui::Button* button = m_handler.get()) button->SetInteractable(true);
  SetValue(std::string());
  if (engine::ui::RectTransform* top = m_topBottlePartTr.get()) {
    top->SetAnchoredPosition({0, 0});
    top->SetLocalEulerAngles({0, 0, 0});
  }
  if (engine::ui::RectTransform* label = m_valueTranform.get()) {
    label->SetLocalScale({0, 0, 0});
    label->SetAnchoredPosition({label->anchoredPosition().x, m_valueAnchorLimit.x});
  }
  if (engine::ui::Text* text = m_value.get()) GameCore::UI::WindowSystem::UIUtility::SetFade(text, 0);
}

engine::Sequence WildWestBottleView::ActivateItem(int value) {
  SetValue(value);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  engine::ui::RectTransform* top = m_topBottlePartTr.get();
  if (value > 0 && top) {
    sequence.Insert(0, engine::ui::UITweens::AnchorPos(top, {-56, 100}, FIRST_FALL));
    sequence.Insert(0, engine::TransformTweens::LocalRotate(top, {0, 0, 12}, FIRST_FALL));
  }
  if (engine::ui::RectTransform* label = m_valueTranform.get()) {
    sequence.Insert(0.05f, engine::TransformTweens::Scale(label, 1.5f, 0.15f));
    sequence.Insert(0.05f, engine::TransformTweens::Scale(label, 1.0f, 0.25f));
    sequence.Insert(0.05f, engine::ui::UITweens::AnchorPosY(label, m_valueAnchorLimit.y, 0.15f));
  }
  if (engine::ui::Text* text = m_value.get()) sequence.Insert(0.05f, engine::ui::UITweens::Fade(text, 1, 0.15f));
  if (value > 0 && top) {
    // The second fall starts where the first ends, at 0.15 s, and runs to 1.15 s; the sequence
    // delay makes that 1.3 s after the call.
    sequence.Insert(FIRST_FALL, engine::ui::UITweens::AnchorPos(top, {-237, -670}, SECOND_FALL));
    sequence.Insert(FIRST_FALL, engine::TransformTweens::LocalRotate(top, {0, 0, 170}, SECOND_FALL));
    engine::Ref<engine::ParticleSystem> glass = m_glassParticle;
    // This call is outside the sequence, so its 0.15 s matches the delay set below: the glass
    // bursts as the top starts to move.
    engine::Tweens::DelayedCall(0.15f, engine::Action<>::Owned(this, [glass] {
      if (engine::ParticleSystem* particles = glass.get()) particles->Play();
    }));
  }
  sequence.SetDelay(0.15f);
  return sequence;
}

}  // namespace Tavrin::MiniGames::Slots::BonusGames
