#pragma once
// The gift pictures that stand for the rooms' girls, from one sprite atlas;
// an icon id is a position in the atlas. Used through its static members
// only; the loads resume on the main thread.
#include <vector>

#include "platform/engine/async/Task.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/resources/SpriteAtlas.h"

namespace Gameplay::Locations::Rooms {

class GiftIconsProvider : public engine::Behaviour {
 public:
  static constexpr const char* GiftIconsAtlasPath = "Art/GiftIcons/GiftIconsAtlas";

  // Loads the atlas when none is held, then takes its sprites in order. A
  // missing atlas leaves no icons.
  static engine::Task<> PreLoadIcons();
  // The number of icons, loading them first when there are none.
  static engine::Task<int> GetIconsCount();
  // The icon at `id`; null outside the icons or when it cannot be loaded.
  static engine::Task<engine::Sprite*> GetIcon(int id);

 private:
  struct Icons {
    engine::Ref<engine::SpriteAtlas> _atlas;
    std::vector<engine::Ref<engine::Sprite>> _icons;
  };
  static Icons& S();
};

}  // namespace Gameplay::Locations::Rooms
