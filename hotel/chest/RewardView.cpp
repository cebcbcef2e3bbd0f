/*
 * Fills a tile card and builds the sequence that turns it from the avatar to the picture.
 * SetPuzzleActive comes before GetPuzzle and HighlightTile, which work on the picture it sets up.
 */
#include "hotel/chest/RewardView.h"

#include "platform/services/localization/LocalizationManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/tween/UITweens.h"

namespace UI::Puzzles {

void RewardView::SetPuzzleActive(int id, const std::vector<int>& collected, int level) {
  if (avatarView) {
    // Init comes first because the title below borrows its term from the avatar's name label.
    avatarView->Init(id, level, true);
    if (puzzleTitle && avatarView->avatarName)
      puzzleTitle->SetText(engine::LocalizationManager::GetTranslation(avatarView->avatarName->term()));
  }
  if (puzzleView) puzzleView->SetPuzzleActive(id, collected, level);
}

engine::ui::Image* RewardView::GetPuzzle(int level, int tile) {
  // The two arguments change places: this method takes the level first, PuzzleView the tile.
  return puzzleView ? puzzleView->GetPuzzle(tile, level) : nullptr;
}

void RewardView::SetRewardType(bool isGuaranteed) {
  if (tileIcon) tileIcon->SetSprite(isGuaranteed ? guaranteedTileSprite.get() : defaultTileSprite.get());
}

// With the default durations, an unlocked picture, a frame and a tile, the tile turns to the
// highlight colour from 0 to 0.6 while the sides cross-fade and the frame appears. The tile
// returns to white from 0.6 to 0.8, and the frame fades out from 0.6 to 1.2. A locked picture gets
// only the cross-fade.
engine::Sequence RewardView::HighlightTile(engine::ui::Image* activeTile) {
  engine::ui::Image* frame = puzzleView ? puzzleView->highlight.get() : nullptr;
  if (frame) frame->SetColor({0, 0, 0, 0});
  engine::Sequence sequence = engine::Tweens::NewSequence();
  const bool unlocked = puzzleView && puzzleView->IsUnlocked();
  if (unlocked && activeTile) sequence.Append(engine::ui::UITweens::ToColor(activeTile, TileHighlightColor, tileColorInDuration));
  if (avatarCanvas) sequence.Insert(0, engine::ui::UITweens::Fade(avatarCanvas.get(), 0, tileColorInDuration));
  if (puzzleCanvas) sequence.Insert(0, engine::ui::UITweens::Fade(puzzleCanvas.get(), 1, tileColorInDuration));
  if (unlocked) {
    if (frame) sequence.Insert(0, engine::ui::UITweens::ToColor(frame, engine::Color::white(), tileColorInDuration));
    if (activeTile)
      sequence.Append(engine::ui::UITweens::ToColor(activeTile, engine::Color::white(), tileColorOutDuration));
    if (frame) sequence.Join(engine::ui::UITweens::ToColor(frame, _emptyColor, tileColorInDuration));
  }
  return sequence;
}

void RewardView::SetDuplicateActive(bool duplicate) {
  if (duplicateText) duplicateText->SetActive(duplicate);
}

}  // namespace UI::Puzzles
