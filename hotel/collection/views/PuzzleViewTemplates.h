#pragma once
// Builders of the puzzle picture and the girl's avatar cell, shared by the
// chest popup's tile cards and the collection window. The art paths:
//   "Art/Puzzles/Girl01/Picture0" .. "Art/Puzzles/Girl27/Picture3": one atlas
//     per girl and picture level, its tile sprites in tile order by name;
//   "Art/Puzzles/Avatars" and "Art/Puzzles/Portraits": atlases with one
//     sprite per girl, named by the girl's card record ("girl_01" ..);
//   "Art/Puzzles/AvatarBg0" .. "AvatarBg4": avatar backgrounds by level;
//   "Art/Puzzles/LockedAvatar", "Art/Puzzles/LockedPortrait", "Art/Puzzles/Highlight".
#include <string>

#include "hotel/collection/views/AvatarView.h"
#include "hotel/collection/views/PuzzleView.h"
#include "platform/engine/math/Vector2.h"
#include "platform/ui/core/RectTransform.h"

namespace UI::Puzzles {

class PuzzleViewTemplates {
 public:
  static constexpr int GirlCount = 27;
  // Tiles per picture level, as the built-in chain configures them.
  static constexpr int TileCounts[] = {4, 6, 9, 12};
  static constexpr float TileSize = 90;
  static constexpr const char* DisabledMaterial = "UI/Greyscale";

  static std::string PictureAtlasPath(int girl, int level);
  static engine::ui::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                         engine::Vector2 size);
  static ::UI::PuzzleView* BuildPuzzleView(engine::Transform* parent, engine::Vector2 position);
  static AvatarView* BuildAvatarView(engine::Transform* parent, engine::Vector2 position);
};

}  // namespace UI::Puzzles
