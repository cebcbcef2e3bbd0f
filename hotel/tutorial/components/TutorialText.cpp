/*
 * Shows the translated text of the current step and refreshes it when the step or the language
 * changes. Start, step signals and language changes all pass through ShowStep, which destroys the
 * whole object if there is nothing to show.
 */
#include "hotel/tutorial/components/TutorialText.h"

#include "hotel/tutorial/TutorialController.h"
#include "hotel/tutorial/TutorialSignals.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/localization/LocalizationManager.h"

namespace Tutorial {

bool TutorialText::ShowStep(const TutorialStep* step) {
  // A null step, an absent key and an empty key are treated alike.
  if (!step || !step->LocalizationKey || step->LocalizationKey->empty()) {
    engine::Object::Destroy(gameObject());
    return false;
  }
  if (textField) textField->SetText(engine::LocalizationManager::GetTranslation(*step->LocalizationKey));
  return true;
}

void TutorialText::Start() {
  const TutorialController* controller = _tutorialController.Value();
  if (!controller || controller->TutorialCompleted()) {
    engine::Object::Destroy(gameObject());
    return;
  }
  // The object is already being destroyed on false, so nothing is subscribed for it.
  if (!ShowStep(controller->CurrentStep().get())) return;
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    bus->Subscribe<TutorialStepChangedSignal>(engine::Bind<&TutorialText::OnStepChanged>(this));
    bus->Subscribe<TutorialCompletedSignal>(engine::Bind<&TutorialText::OnCompleted>(this));
    _subscribed = bus;
  }
  // This event is reached through the class, not the bus, so it needs its own flag and removal,
  // even when no bus was found.
  engine::LocalizationManager::OnLocalizeEvent() += engine::Bind<&TutorialText::OnLanguageChanged>(this);
  _languageHooked = true;
}

void TutorialText::OnDestroy() {
  if (_subscribed && _subscribed == _signalSystem.Value()) {
    _subscribed->Unsubscribe<TutorialStepChangedSignal>(engine::Bind<&TutorialText::OnStepChanged>(this));
    _subscribed->Unsubscribe<TutorialCompletedSignal>(engine::Bind<&TutorialText::OnCompleted>(this));
  }
  _subscribed = nullptr;
  if (_languageHooked) engine::LocalizationManager::OnLocalizeEvent() -= engine::Bind<&TutorialText::OnLanguageChanged>(this);
  _languageHooked = false;
}

void TutorialText::OnStepChanged(const TutorialStepChangedSignal& signal) { ShowStep(signal.CurrentStep.get()); }

void TutorialText::OnCompleted(const TutorialCompletedSignal&) { engine::Object::Destroy(gameObject()); }

void TutorialText::OnLanguageChanged() {
  // The language event carries no step, so the current one is read again from the controller.
  const TutorialController* controller = _tutorialController.Value();
  if (controller) ShowStep(controller->CurrentStep().get());
}

}  // namespace Tutorial
