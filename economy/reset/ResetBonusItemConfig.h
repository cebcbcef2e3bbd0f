#pragma once
// One card of the reset bonus, as the window's template lists them.
#include <string>

#include "economy/reset/ResetBonusType.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"

namespace Gameplay::Reset {

struct ResetBonusItemConfig {
  ResetBonusType Type = ResetBonusType::Chest;
  // Shown on the turned card.
  engine::Ref<engine::Sprite> Image;
  // The card's label for Chest and Diamonds.
  std::string Text;
  // Crystals for Diamonds, the percentage factor for Hearts; unused for Chest.
  int Value = 0;
};

}  // namespace Gameplay::Reset
