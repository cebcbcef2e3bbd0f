#pragma once
// What the tutorial says about the hotel's bonus buttons: asked of the
// tutorial service when it is registered; otherwise read from the state it
// keeps in the key-value store (the current step "TutorialCurrentStep", the
// step object itself, and "TutorialCompleted"), where a step counts as
// completed when the tutorial is complete or the step comes before the
// current one, and every step does when no tutorial has started.
#include <memory>
#include <string>

#include "framework/storage/DataStorage.h"
#include "hotel/tutorial/TutorialController.h"
#include "hotel/tutorial/steps/TutorialStep.h"

namespace Gameplay {

class TutorialGate {
 public:
  static bool TutorialCompleted(Managers::DataStorage* storage);
  static std::shared_ptr<::Tutorial::TutorialStep> CurrentStep(Managers::DataStorage* storage);
  static bool IsStepCompleted(Managers::DataStorage* storage, const std::string& name);
  // Completed, current or the tutorial complete, asked in that order.
  static bool Allows(::Tutorial::TutorialController* tutorial, Managers::DataStorage* storage, const std::string& name);
  // Completes the current step when the tutorial runs and it is `name`.
  static void CompleteIfCurrent(::Tutorial::TutorialController* tutorial, Managers::DataStorage* storage,
                                const std::string& name);
};

}  // namespace Gameplay
