/*
 * Assembles the object trees that PuzzleView and AvatarView work on: nodes are created in code,
 * art is loaded by path, and the results are stored in the views' public fields. Both builders
 * rest on Rect, which places a node, and ImageAt, which adds an image to one. Tiles, highlight
 * frame and bonus badge are left inactive, and the views' own methods switch them on later.
 */
#include "hotel/collection/views/PuzzleViewTemplates.h"

#include <cmath>
#include <cstdio>

#include "framework/ui/windows/WindowTemplate.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/localization/Localize.h"
#include "platform/ui/core/AccessibleLabel.h"

namespace UI::Puzzles {

using GameCore::UI::WindowSystem::WindowTemplate;

// girl counts from 0 but the folders count from 1 with two digits: girl 0, level 3 gives
// Art/Puzzles/Girl01/Picture3.
std::string PuzzleViewTemplates::PictureAtlasPath(int girl, int level) {
  char path[64];
  std::snprintf(path, sizeof(path), "Art/Puzzles/Girl%02d/Picture%d", girl + 1, level);
  return path;
}

engine::ui::RectTransform* PuzzleViewTemplates::Rect(const std::string& name, engine::Transform* parent,
                                                     engine::Vector2 position, engine::Vector2 size) {
  auto* rect = engine::ui::RectTransform::Create(name, parent);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

namespace {

engine::ui::Image* ImageAt(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                           engine::Vector2 size, const std::string& sprite) {
  auto* image = PuzzleViewTemplates::Rect(name, parent, position, size)->gameObject()->AddComponent<engine::ui::Image>();
  // These images must not catch the pointer: in the avatar cell the click has to reach the
  // transparent image on the root.
  image->SetRaycastTarget(false);
  if (!sprite.empty()) image->SetSprite(engine::Resources::Load<engine::Sprite>(sprite));
  return image;
}

}  // namespace

::UI::PuzzleView* PuzzleViewTemplates::BuildPuzzleView(engine::Transform* parent, engine::Vector2 position) {
  auto* rect = Rect("Puzzle", parent, position, {4 * TileSize, 3 * TileSize});
  auto* view = rect->gameObject()->AddComponent<::UI::PuzzleView>();
  int level = 0;
  for (int count : TileCounts) {
    auto* picture = Rect("Picture" + std::to_string(level), rect, {0, 0}, {4 * TileSize, 3 * TileSize});
    // Keeps the grid close to square by rounding up first the columns, then the rows: 6 tiles give
    // ceil(2.45) = 3 columns and (6 + 2) / 3 = 2 rows, while 12 give 4 by 3, which fills the
    // panel.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    ::UI::PuzzleLayout layout;
    for (int t = 0; t < count; ++t) {
      // Centres the grid, with tile 0 at the top left. In a grid of 3 columns and 2 rows, tile 4
      // is in column 1, row 1: x = (1 - 1) * 90 = 0 and y = (0.5 - 1) * 90 = -45. The row, t /
      // columns, relies on integer division.
      const float x = (t % columns - (columns - 1) / 2.0f) * TileSize;
      const float y = ((rows - 1) / 2.0f - t / columns) * TileSize;
      engine::ui::Image* tile = ImageAt("Tile" + std::to_string(t), picture, {x, y}, {TileSize, TileSize}, "");
      tile->SetColor(view->_disabledColor);
      tile->gameObject()->SetActive(false);
      layout.tiles.emplace_back(tile);
    }
    view->puzzlePieces.push_back(std::move(layout));
    ++level;
  }
  for (int girl = 0; girl < GirlCount; ++girl) {
    ::UI::PuzzleAtlasSet set;
    // level has counted through TileCounts and is now 4, so a girl gets one atlas per layout;
    // SetPuzzleActive indexes both lists with the same level.
    for (int l = 0; l < level; ++l) set.puzzleLevels.emplace_back(engine::Resources::Load<engine::SpriteAtlas>(PictureAtlasPath(girl, l)));
    view->puzzleConfig.push_back(std::move(set));
  }
  view->tilesText = WindowTemplate::CreateLabel("Tiles", rect, "", {0, -3 * TileSize / 2 - 25}, {200, 40}, 28);
  engine::ui::Image* frame = ImageAt("Highlight", rect, {0, 0}, {TileSize, TileSize}, "Art/Puzzles/Highlight");
  // With alpha 0 the frame stays invisible even after GetPuzzle activates it; its colour has to be
  // raised as well.
  frame->SetColor({1, 1, 1, 0});
  frame->gameObject()->SetActive(false);
  view->highlight = frame;
  view->highlightAnchor = static_cast<engine::ui::RectTransform*>(frame->transform());
  engine::ui::Image* locked = ImageAt("Locked", rect, {0, 0}, {2 * TileSize, 2 * TileSize}, "Art/Puzzles/LockedAvatar");
  locked->gameObject()->SetActive(false);
  view->defaultAvatar = locked;
  return view;
}

AvatarView* PuzzleViewTemplates::BuildAvatarView(engine::Transform* parent, engine::Vector2 position) {
  auto* rect = Rect("Avatar", parent, position, {180, 230});
  // The cell takes the clicks.
  rect->gameObject()->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
  auto* view = rect->gameObject()->AddComponent<AvatarView>();
  view->bg = ImageAt("Background", rect, {0, 20}, {180, 180}, "");
  view->avatar = ImageAt("Picture", rect, {0, 20}, {160, 160}, "");
  view->spriteAtlas = engine::Resources::Load<engine::SpriteAtlas>("Art/Puzzles/Avatars");
  // Five backgrounds cover levels 0 to 4; AvatarView::Init logs any other level and leaves the
  // background alone.
  for (int i = 0; i < 5; ++i) view->avatarBgType.emplace_back(engine::Resources::Load<engine::Sprite>("Art/Puzzles/AvatarBg" + std::to_string(i)));
  view->defaultSprite = engine::Resources::Load<engine::Sprite>("Art/Puzzles/LockedAvatar");
  view->disabledMaterial = DisabledMaterial;
  engine::ui::Text* name = WindowTemplate::CreateLabel("Name", rect, "", {0, -90}, {180, 40}, 26);
  view->avatarName = name->gameObject()->AddComponent<engine::Localize>();
  auto* badge = Rect("Bonus", rect, {60, 95}, {90, 40});
  view->modifier = WindowTemplate::CreateLabel("Text", badge, "", {0, 0}, {90, 40}, 24);
  engine::ui::AccessibleLabel::On(view->modifier->gameObject(), "Labels/INCOME_BONUS");
  badge->gameObject()->SetActive(false);
  view->modifierBG = badge->gameObject();
  return view;
}

}  // namespace UI::Puzzles
