#pragma once
// The tutorial's pieces of the hotel scene: the instruction line over the
// HUD, the step hints on room 1 and on the HUD's upgrade-mode and wheel
// buttons (which complete the "Upgrade" and "WheelOfFortune" steps), room 2's
// hint while it is affordable, and the "new" badges of the one-shot events
// beside the collection, quiz and card game buttons. It adds objects and components only; nothing of the HUD is
// hidden.
#include "hotel/scene/HotelScene.h"

namespace Tutorial {

class TutorialSceneParts {
 public:
  static void Attach(const Hotel::HotelScene::Parts& parts);
  // After the hotel picture's buttons exist: the watch and inspection
  // buttons appear at their steps (which they complete themselves) with a
  // hint beside them; the reset lift gets a hint (the reset offer's buttons
  // complete "Reset").
  static void AttachPictureButtons(const Hotel::HotelScene::Parts& parts);
};

}  // namespace Tutorial
