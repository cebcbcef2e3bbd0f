#pragma once
// The templates of the reset's two windows, "ResetWindow" and
// "ResetBonusWindow", built in code and registered by path.
#include "platform/engine/objects/GameObject.h"

namespace Gameplay::Reset {

class ResetTemplates {
 public:
  static void Register();
  // The offer window's template, for a builder that adds to it.
  static engine::GameObject* BuildResetWindow();
};

}  // namespace Gameplay::Reset
