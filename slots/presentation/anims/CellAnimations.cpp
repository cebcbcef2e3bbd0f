/*
 * Starts animations on reel cells and records them, so that the owning task can end all it started
 * in one go. Animate picks the skeletal or the tween route, and both put what they start in a list
 * that the kill methods empty. The size of the spine list is also the position of the next pooled
 * animation to try.
 */
#include "slots/presentation/anims/CellAnimations.h"

#include "slots/controller/Slot5x3Controller.h"
#include "slots/presentation/anims/IconSpineAnimationGroup.h"
#include "slots/presentation/anims/SimpleCellAnimation.h"

namespace Tavrin::MiniGames::Slots::Anims {

ReelCellView* CellAnimations::CellOf(Slot5x3Controller& slot, int reel, int row) {
  const auto& reels = slot.GetReels();
  if (reel < 0 || reel >= static_cast<int>(reels.size()) || !reels[reel]) return nullptr;
  const auto& cells = reels[reel]->GetCells();
  // Rows 0 to 2 map to cells 1 to 3; index 0 is reached only with row -1.
  const int index = row + 1;
  return index >= 0 && index < static_cast<int>(cells.size()) ? cells[index] : nullptr;
}

void CellAnimations::Animate(Slot5x3Controller& slot, int iconId, ReelCellView* cell) {
  if (Slot5x3Controller::IsSpecialIcon(iconId)) TryCreateSpineAnimation(slot, iconId, cell);
  else CreateTweenAnimation(cell);
}

void CellAnimations::TryCreateSpineAnimation(Slot5x3Controller& slot, int iconId, ReelCellView* cell) {
  const auto& pool = slot.SpineIcons();
  // With two animations borrowed, next is 2 and the third of the pool is tried. A refusal adds
  // nothing, so the next special cell tries the same position again.
  const size_t next = spines.size();
  if (next < pool.size() && pool[next] && pool[next]->ActivateAnimation(iconId, cell)) {
    spines.push_back(pool[next]);
    return;
  }
  CreateTweenAnimation(cell);
}

void CellAnimations::CreateTweenAnimation(ReelCellView* cell) {
  if (engine::Tween tween = SimpleCellAnimation::StartAnimation(cell)) tweens.push_back(tween);
}

void CellAnimations::CreateTweenFadeAnimation(ReelCellView* cell) {
  if (engine::Tween tween = SimpleCellAnimation::MakeFadeIconAnimation(cell)) tweens.push_back(tween);
}

void CellAnimations::KillAllTweens() {
  // The list is emptied before the first kill, because completing a tween can run callbacks that
  // come back here; a nested call then finds nothing to kill.
  const std::vector<engine::Tween> all = std::move(tweens);
  tweens.clear();
  for (engine::Tween tween : all) tween.Kill(true);
}

void CellAnimations::KillAllSpines(const engine::Action<>& listener) {
  const std::vector<IconSpineAnimationGroup*> all = std::move(spines);
  spines.clear();
  if (!all.empty() && all.front() && listener) all.front()->AnimationCompleted -= listener;
  for (IconSpineAnimationGroup* spine : all)
    if (spine) spine->InterruptAnimation();
}

}  // namespace Tavrin::MiniGames::Slots::Anims
