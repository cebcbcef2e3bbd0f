#pragma once
// One girl's picture atlases, one per puzzle level, holding the tile sprites.
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/SpriteAtlas.h"

namespace UI {

struct PuzzleAtlasSet {
  std::vector<engine::Ref<engine::SpriteAtlas>> puzzleLevels;
};

}  // namespace UI
