/*
 * Supplies the base behaviour of a step: nothing to watch, and completion reported by name to
 * OnStepCompleted when one is set.
 */
#include "hotel/tutorial/steps/TutorialStep.h"

namespace Tutorial {

TutorialStep::TutorialStep(std::string name, std::optional<std::string> localizationKey)
    : Name(std::move(name)), LocalizationKey(std::move(localizationKey)) {}

void TutorialStep::Initialize() {}

void TutorialStep::CompleteStep() {
  if (OnStepCompleted) OnStepCompleted(Name);
}

}  // namespace Tutorial
