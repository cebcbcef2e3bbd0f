/*
 * Gathers a theme's sprites, clips and line material by building their resource paths from the
 * theme's name. The spelling Data::ToString gives is therefore part of the asset layout: changing
 * it moves the paths looked up here.
 */
#include "slots/controller/SlotMachineLook.h"

#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/SpriteAtlas.h"

namespace Tavrin::MiniGames::Slots {
namespace {

std::vector<engine::Sprite*> IconsOf(const std::string& atlasPath) {
  // Sized up front so that an icon's id is its index; without the atlas the list keeps its full
  // length, filled with nulls.
  std::vector<engine::Sprite*> icons(SlotMachineLook::IconCount, nullptr);
  if (engine::SpriteAtlas* atlas = engine::Resources::Load<engine::SpriteAtlas>(atlasPath))
    for (int id = 0; id < SlotMachineLook::IconCount; ++id) icons[id] = atlas->GetSprite(std::to_string(id));
  return icons;
}

}  // namespace

SlotMachineLook SlotMachineLook::ForTheme(Data::SlotsType theme) {
  const std::string name = Data::ToString(theme);
  const std::string art = "Art/Slots/" + name + "/";
  SlotMachineLook look;
  look.icons = IconsOf(art + "Icons");
  look.blurIcons = IconsOf(art + "BlurIcons");
  look.bonusIcon = engine::Resources::Load<engine::Sprite>(art + "BonusGameIcon");
  look.titleImage = engine::Resources::Load<engine::Sprite>(art + "Title");
  look.backgroundClip = engine::Resources::Load<engine::AudioClip>("Audio/Music/Slots/" + name);
  // The spin clip sits beside the background music, told apart by the "Spin" suffix.
  look.spinClip = engine::Resources::Load<engine::AudioClip>("Audio/Music/Slots/" + name + "Spin");
  look.lineMaterial = engine::Material("SlotLine" + name);
  return look;
}

}  // namespace Tavrin::MiniGames::Slots
