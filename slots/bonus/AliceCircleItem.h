#pragma once
// One segment of an Alice wheel as a view: either a multiplier picture, or a
// life icon with its value picture. Templates may use it; the game itself
// writes its segments' amounts and symbols directly.
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/graphics/Image.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

class AliceCircleItem : public engine::Behaviour {
 public:
  // Set in the template.
  engine::Ref<engine::ui::Image> m_multiplier;
  engine::Ref<engine::ui::Image> m_lifeValueImage;
  engine::Ref<engine::GameObject> m_lifeIcon;

  // Shows the multiplier with the sprite; hides the life icon and its value.
  void SetMultiplier(engine::Sprite* sprite);
  // Shows the life icon and its value with the sprite; hides the multiplier.
  void SetAmountLife(engine::Sprite* sprite);
};

}  // namespace Tavrin::MiniGames::Slots::BonusGames
