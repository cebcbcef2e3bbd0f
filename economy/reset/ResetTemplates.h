#pragma once
// The templates of the reset's two windows, "ResetWindow" and
// "ResetBonusWindow", built in code and registered by path.
namespace Gameplay::Reset {

class ResetTemplates {
 public:
  static void Register();
};

}  // namespace Gameplay::Reset
