/*
 * Both setters go through one helper that toggles whole game objects, so each call replaces the
 * look the previous one left.
 */
#include "slots/bonus/AliceCircleItem.h"

namespace Tavrin::MiniGames::Slots::BonusGames {
namespace {

void Show(engine::ui::Image* image, bool shown, engine::Sprite* sprite = nullptr) {
  if (!image) return;
  // A hidden image keeps its old sprite, as only showing writes one.
  if (shown) image->SetSprite(sprite);
  image->gameObject()->SetActive(shown);
}

}  // namespace

void AliceCircleItem::SetMultiplier(engine::Sprite* sprite) {
  if (engine::GameObject* icon = m_lifeIcon.get()) icon->SetActive(false);
  Show(m_lifeValueImage.get(), false);
  Show(m_multiplier.get(), true, sprite);
}

void AliceCircleItem::SetAmountLife(engine::Sprite* sprite) {
  if (engine::GameObject* icon = m_lifeIcon.get()) icon->SetActive(true);
  Show(m_lifeValueImage.get(), true, sprite);
  Show(m_multiplier.get(), false);
}

}  // namespace Tavrin::MiniGames::Slots::BonusGames
