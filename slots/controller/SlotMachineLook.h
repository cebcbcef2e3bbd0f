#pragma once
// What a slot theme looks and sounds like: its icon and blurred-icon
// pictures by icon id, the bonus-game start picture, the title, the win-line
// material and the two clips.
#include <string>
#include <vector>

#include "platform/anim/render/Material.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/resources/Sprite.h"
#include "slots/model/SlotsType.h"

namespace Tavrin::MiniGames::Slots {

struct SlotMachineLook {
  static constexpr int IconCount = 12;  // ids 0 to 11; 9 wild, 10 bonus, 11 free spin

  std::vector<engine::Sprite*> icons;
  std::vector<engine::Sprite*> blurIcons;
  engine::Sprite* bonusIcon = nullptr;
  engine::Sprite* titleImage = nullptr;
  engine::AudioClip* backgroundClip = nullptr;
  engine::AudioClip* spinClip = nullptr;
  engine::Material lineMaterial{"SlotLine"};

  // The theme's built-in assets: the atlases "Art/Slots/<theme>/Icons" and
  // ".../BlurIcons" (sprites named by icon id), the sprites ".../Title" and
  // ".../BonusGameIcon", and the clips "Audio/Music/Slots/<theme>" and
  // ".../<theme>Spin". Missing assets stay empty.
  static SlotMachineLook ForTheme(Data::SlotsType theme);
};

}  // namespace Tavrin::MiniGames::Slots
