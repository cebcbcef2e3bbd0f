/*
 * Shows one picture level at a time and hands out its tile images. SetPuzzleActive hides all
 * layouts, activates the requested one, finds the atlas by girl and then by level, and passes the
 * sorted sprites to ApplyConfig, which pairs sprite i with tile i. It also sets _isUnlocked, which
 * GetPuzzle reads to choose between a tile and the default avatar.
 */
#include "hotel/collection/views/PuzzleView.h"

#include <algorithm>
#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/core/AccessibleLabel.h"

namespace UI {

namespace {

void SetLayoutActive(const PuzzleLayout& layout, bool active) {
  for (const auto& tile : layout.tiles)
    if (tile) tile->gameObject()->SetActive(active);
}

}  // namespace

void PuzzleView::SetPuzzleActive(int id, const std::vector<int>& collected, int level) {
  for (const PuzzleLayout& layout : puzzlePieces) SetLayoutActive(layout, false);
  // Set before the level check, so even a call with an unknown level leaves the view unlocked.
  _isUnlocked = true;
  if (level < 0 || level >= static_cast<int>(puzzlePieces.size())) {
    engine::Log::Warning("PuzzleView: no layout for level " + std::to_string(level));
    return;
  }
  const PuzzleLayout& layout = puzzlePieces[level];
  SetLayoutActive(layout, true);
  engine::SpriteAtlas* atlas = nullptr;
  if (id >= 0 && id < static_cast<int>(puzzleConfig.size()) &&
      level < static_cast<int>(puzzleConfig[id].puzzleLevels.size()))
    atlas = puzzleConfig[id].puzzleLevels[level].get();
  if (!atlas) {
    engine::Log::Warning("PuzzleView: no pictures for girl " + std::to_string(id) + " level " + std::to_string(level));
    return;
  }
  std::vector<engine::Sprite*> sprites = atlas->GetSprites();
  // A sprite's position in this order is its tile id, so the names decide which part of the
  // picture lands where. They compare as text, where "10" comes before "2", so numbers in them
  // need leading zeros.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const engine::Sprite* a, const engine::Sprite* b) { return a->name() < b->name(); });
  ApplyConfig(sprites, layout, collected);
}

void PuzzleView::ApplyConfig(const std::vector<engine::Sprite*>& sprites, const PuzzleLayout& layout,
                             const std::vector<int>& collected) {
  // Whatever lies beyond the shorter list is left alone. The count below runs over tile ids, not
  // over collected, so duplicates and ids out of range add nothing: 9 sprites, 12 tiles and
  // collected {0, 2, 2, 15} give "2/9".
  const size_t count = std::min(sprites.size(), layout.tiles.size());
  if (tilesText) {
    size_t shown = 0;
    for (size_t i = 0; i < count; ++i)
      if (std::find(collected.begin(), collected.end(), static_cast<int>(i)) != collected.end()) ++shown;
    tilesText->SetText(std::to_string(shown) + "/" + std::to_string(count));
    engine::ui::AccessibleLabel::On(tilesText->gameObject(), "Labels/TILES_COLLECTED",
                                    {std::to_string(shown), std::to_string(count)});
  }
  for (size_t i = 0; i < count; ++i) {
    engine::ui::Image* tile = layout.tiles[i].get();
    if (!tile) continue;
    tile->SetSprite(sprites[i]);
    const bool has = std::find(collected.begin(), collected.end(), static_cast<int>(i)) != collected.end();
    tile->SetColor(has ? engine::Color::white() : _disabledColor);
  }
}

engine::ui::Image* PuzzleView::GetPuzzle(int tileId, int level) {
  engine::ui::Image* tile = nullptr;
  if (level >= 0 && level < static_cast<int>(puzzlePieces.size()) && tileId >= 0 &&
      tileId < static_cast<int>(puzzlePieces[level].tiles.size()))
    tile = puzzlePieces[level].tiles[tileId].get();
  if (!highlight) return tile;
  // The default avatar is returned as it is; making it active is left to the caller.
  if (!_isUnlocked) {
    highlight->gameObject()->SetActive(false);
    return defaultAvatar.get();
  }
  // The frame keeps its last place and state when there is no such tile.
  if (!tile) return nullptr;
  highlight->gameObject()->SetActive(true);
  if (auto* anchor = highlightAnchor.get()) {
    anchor->SetPosition(tile->transform()->position());
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(tile->transform())) anchor->SetSizeDelta(rect->sizeDelta());
  }
  return tile;
}

}  // namespace UI
