#include "hotel/windows/TutorialGate.h"

#include "framework/storage/DataStorage.h"
#include "framework/storage/DataStorageKeys.h"

namespace Gameplay {
namespace {

// The tutorial's steps in order.
constexpr const char* StepOrder[] = {"OpenRoom1",        "CollectRoom1", "CollectCurrencyA20",    "Upgrade",
                                     "UpgradeRoom1To5",  "CollectCurrencyA1000", "AutoCollectRoom1", "Watch",
                                     "CollectCurrencyA10000", "Inspection", "Open6Rooms", "Reset",
                                     "WheelOfFortune"};

}  // namespace

bool TutorialGate::TutorialCompleted(Managers::DataStorage* storage) {
  bool completed = false;
  if (storage) storage->ReadData(Managers::DataStorageKeys::TutorialCompleted, completed);
  return completed;
}

std::shared_ptr<::Tutorial::TutorialStep> TutorialGate::CurrentStep(Managers::DataStorage* storage) {
  std::shared_ptr<::Tutorial::TutorialStep> step;
  if (storage) storage->ReadData(Managers::DataStorageKeys::TutorialCurrentStep, step);
  return step;
}

bool TutorialGate::IsStepCompleted(Managers::DataStorage* storage, const std::string& name) {
  if (TutorialCompleted(storage)) return true;
  std::shared_ptr<::Tutorial::TutorialStep> current = CurrentStep(storage);
  if (!current) return true;
  for (const char* step : StepOrder) {
    if (current->Name == step) return false;
    if (name == step) return true;
  }
  return false;
}

bool TutorialGate::Allows(::Tutorial::TutorialController* tutorial, Managers::DataStorage* storage,
                          const std::string& name) {
  if (tutorial) {
    if (tutorial->IsStepCompleted(name)) return true;
    if (const auto& current = tutorial->CurrentStep(); current && current->Name == name) return true;
    return tutorial->TutorialCompleted();
  }
  if (IsStepCompleted(storage, name)) return true;
  std::shared_ptr<::Tutorial::TutorialStep> current = CurrentStep(storage);
  if (current && current->Name == name) return true;
  return TutorialCompleted(storage);
}

void TutorialGate::CompleteIfCurrent(::Tutorial::TutorialController* tutorial, Managers::DataStorage* storage,
                                     const std::string& name) {
  if (tutorial) {
    if (tutorial->TutorialCompleted()) return;
    if (const auto current = tutorial->CurrentStep(); current && current->Name == name) current->CompleteStep();
    return;
  }
  if (TutorialCompleted(storage)) return;
  std::shared_ptr<::Tutorial::TutorialStep> current = CurrentStep(storage);
  if (current && current->Name == name) current->CompleteStep();
}

}  // namespace Gameplay
