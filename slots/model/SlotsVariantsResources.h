#pragma once
// Editor records without a reader in the game: the preview of each slot
// theme, and a text's colours.
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/resources/Sprite.h"
#include "slots/model/SlotsType.h"

namespace Tavrin::MiniGames::Slots::Data {

struct SlotVariant {
  engine::Sprite* preview = nullptr;
  SlotsType type = SlotsType::Nope;
};

struct SlotsVariantsResources {
  std::vector<SlotVariant> variants;
};

struct TextColorSetting {
  engine::Color textColor = engine::Color::white();
  engine::Color outlineColor = engine::Color::black();
  engine::Color shadowColor = engine::Color::black();
};

}  // namespace Tavrin::MiniGames::Slots::Data
