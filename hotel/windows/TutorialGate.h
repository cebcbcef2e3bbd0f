#pragma once
// What the tutorial says about the hotel's bonus buttons, asked of the
// tutorial service; without one, the tutorial gates nothing.
#include <string>

#include "hotel/tutorial/TutorialController.h"

namespace Gameplay {

class TutorialGate {
 public:
  // Completed, current or the tutorial complete, asked in that order.
  static bool Allows(const ::Tutorial::TutorialController* tutorial, const std::string& name);
  // Completes the current step when the tutorial runs and it is `name`.
  static void CompleteIfCurrent(::Tutorial::TutorialController* tutorial, const std::string& name);
};

}  // namespace Gameplay
