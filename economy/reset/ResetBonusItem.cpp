/*
 * Fills the card's face and plays its turn as one tween sequence targeted at the card. Where a
 * part is absent, an interval of the same length takes its place, so the callback keeps its
 * timing.
 */
#include "economy/reset/ResetBonusItem.h"

#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"

namespace Gameplay::Reset {

void ResetBonusItem::SetIcon(engine::Sprite* sprite) {
  if (engine::ui::Image* image = icon.get()) image->SetSprite(sprite);
}

void ResetBonusItem::SetText(const std::string& text) {
  if (engine::ui::Text* field = label.get()) field->SetText(text);
}

void ResetBonusItem::DoFlip(engine::Action<> callback, float flipTime, float fadeDuration) {
  // Set before the animation, so IsOpened is already true while the card is still turning.
  isOpened = true;
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  if (engine::Transform* back = card.get()) sequence.Append(engine::TransformTweens::ScaleX(back, 0, flipTime));
  else sequence.AppendInterval(flipTime);
  // The picture and the label fade in together once the back is gone.
  engine::ui::Image* image = icon.get();
  engine::ui::Text* text = label.get();
  // Both fades start at the same position instead of following each other: with 0.5 and 1, they
  // run together from 0.5 to 1.5.
  if (image) sequence.Insert(flipTime, engine::ui::UITweens::Fade(image, 1, fadeDuration));
  if (text) sequence.Insert(flipTime, engine::ui::UITweens::Fade(text, 1, fadeDuration));
  if (!image && !text) sequence.AppendInterval(fadeDuration);
  sequence.OnComplete(engine::Action<>::Owned(this, [callback] { callback.InvokeIfAlive(); }));
}

void ResetBonusItem::OnPointerClick(engine::ui::PointerEventData&) { OnClicked.Invoke(this); }

}  // namespace Gameplay::Reset
