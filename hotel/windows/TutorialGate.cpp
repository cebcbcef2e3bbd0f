/*
 * Answers whether a named tutorial step permits a feature, and completes that step once the
 * feature is used.
 */
#include "hotel/windows/TutorialGate.h"

namespace Gameplay {

bool TutorialGate::Allows(const ::Tutorial::TutorialController* tutorial, const std::string& name) {
  if (!tutorial) return true;
  if (tutorial->IsStepCompleted(name)) return true;
  if (const auto& current = tutorial->CurrentStep(); current && current->Name == name) return true;
  return tutorial->TutorialCompleted();
}

void TutorialGate::CompleteIfCurrent(::Tutorial::TutorialController* tutorial, const std::string& name) {
  if (!tutorial || tutorial->TutorialCompleted()) return;
  // Held by value, unlike in Allows(), so `current` stays the same step while CompleteStep() runs.
  if (const auto current = tutorial->CurrentStep(); current && current->Name == name) current->CompleteStep();
}

}  // namespace Gameplay
