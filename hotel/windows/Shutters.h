#pragma once
// The shutters of the hotel's bonus buttons: the button is pressable exactly
// while they are open; they play "Open" or "Close" once and then hold their
// last pose; the girl behind them keeps moving.
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"

namespace Gameplay {

class Shutters {
 public:
  static void Play(const engine::Object* owner, engine::SkeletonAnimation* shutters, engine::SkeletonAnimation* girl,
                   engine::ui::Button* button, bool open);
};

}  // namespace Gameplay
