#pragma once
// The tile images of one puzzle level, in tile-id order.
#include <vector>

#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Image.h"

namespace UI {

struct PuzzleLayout {
  std::vector<engine::Ref<engine::ui::Image>> tiles;
};

}  // namespace UI
