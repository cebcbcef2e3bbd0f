#pragma once
// One theme's pictures for the pay table: the icons in the order of the
// window's images and the three special icons; a theme without a bonus game
// has no bonus icon.
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "slots/model/SlotsType.h"

namespace UI::Windows::Slots {

struct SlotTypeIcons {
  Tavrin::MiniGames::Slots::Data::SlotsType type = Tavrin::MiniGames::Slots::Data::SlotsType::Nope;
  std::vector<engine::Ref<engine::Sprite>> icons;
  engine::Ref<engine::Sprite> wildIcon;
  engine::Ref<engine::Sprite> bonusIcon;
  engine::Ref<engine::Sprite> freeSpinIcon;
};

}  // namespace UI::Windows::Slots
