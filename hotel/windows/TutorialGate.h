#pragma once
// What the tutorial says about the hotel's bonus buttons, read from the
// state the tutorial keeps in the key-value store: the current step
// ("TutorialCurrentStep", the step object itself) and "TutorialCompleted".
// A step counts as completed when the tutorial is complete or when it comes
// before the current step in the tutorial's order; without a current step
// (no tutorial has started) every step counts as completed.
#include <memory>
#include <string>

#include "framework/storage/DataStorage.h"
#include "hotel/tutorial/steps/TutorialStep.h"

namespace Gameplay {

class TutorialGate {
 public:
  static bool TutorialCompleted(Managers::DataStorage* storage);
  static std::shared_ptr<::Tutorial::TutorialStep> CurrentStep(Managers::DataStorage* storage);
  static bool IsStepCompleted(Managers::DataStorage* storage, const std::string& name);
  // Completed, current or the tutorial complete, asked in that order.
  static bool Allows(Managers::DataStorage* storage, const std::string& name);
  // Completes the current step when the tutorial runs and it is `name`.
  static void CompleteIfCurrent(Managers::DataStorage* storage, const std::string& name);
};

}  // namespace Gameplay
