#pragma once
// A girl's picture puzzle: one layout of tile images per level, coloured
// white where the tile is collected and `_disabledColor` where it is not,
// with the sprites of the girl's atlas for that level ordered by name. Its
// highlight frame can be put over a tile.
#include <vector>

#include "hotel/collection/views/PuzzleAtlasSet.h"
#include "hotel/collection/views/PuzzleLayout.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace UI {

class PuzzleView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> highlight;
  engine::Ref<engine::ui::RectTransform> highlightAnchor;
  engine::Ref<engine::ui::Image> defaultAvatar;
  std::vector<PuzzleLayout> puzzlePieces;  // by level
  std::vector<PuzzleAtlasSet> puzzleConfig;  // by girl
  engine::Color _disabledColor{0, 0, 0, 0};
  // Optional: "collected/total" of the shown picture.
  engine::Ref<engine::ui::Text> tilesText;

  bool IsUnlocked() const { return _isUnlocked; }

  // Shows the layout of `level` with the girl's sprites. A girl or level
  // without a layout or an atlas is logged and shows nothing.
  void SetPuzzleActive(int id, const std::vector<int>& collected, int level);
  void ApplyConfig(const std::vector<engine::Sprite*>& sprites, const PuzzleLayout& layout,
                   const std::vector<int>& collected);
  // The tile image (with the highlight over it), or the default avatar while
  // the view was never made active; null for a tile outside the layouts.
  engine::ui::Image* GetPuzzle(int tileId, int level);

 private:
  bool _isUnlocked = false;
};

}  // namespace UI
