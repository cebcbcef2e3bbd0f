/*
 * Clears only the highlight's alpha; its colour channels stay as set.
 */
#include "minigames/wheel/WheelReward.h"

void WheelReward::Awake() {
  if (engine::ui::Image* flash = highlight.get()) flash->SetColor(flash->color().WithAlpha(0));
}
