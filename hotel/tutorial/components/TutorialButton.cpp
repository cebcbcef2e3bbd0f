/*
 * Keeps a button hidden until its tutorial step is reached and shows its hints while that step is
 * current. Start settles the state from the controller, and step-changed signals update it
 * afterwards. Once shown, the button is not hidden again here; only its hints are.
 */
#include "hotel/tutorial/components/TutorialButton.h"

#include "hotel/tutorial/TutorialController.h"
#include "hotel/tutorial/TutorialSignals.h"

namespace Tutorial {

void TutorialButton::Start() {
  const TutorialController* controller = _tutorialController.Value();
  if (controller && !controller->TutorialCompleted()) {
    const auto& current = controller->CurrentStep();
    const bool isCurrent = current && current->Name == stepName;
    if (!isCurrent && !controller->IsStepCompleted(stepName)) gameObject()->SetActive(false);
  }
  // The signal for a step that is already current may have gone out before this button subscribed,
  // so its hint is shown directly.
  if (controller && controller->CurrentStep() && controller->CurrentStep()->Name == stepName) ShowFirstHint();
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    bus->Subscribe<TutorialStepChangedSignal>(engine::Bind<&TutorialButton::OnStepChanged>(this));
    _subscribed = bus;
  }
}

void TutorialButton::OnDestroy() {
  // Unsubscribes only while the bus used in Start is still the registered one, so a bus that has
  // been replaced or removed is not called through the old pointer.
  if (_subscribed && _subscribed == _signalSystem.Value())
    _subscribed->Unsubscribe<TutorialStepChangedSignal>(engine::Bind<&TutorialButton::OnStepChanged>(this));
  _subscribed = nullptr;
}

void TutorialButton::ShowFirstHint() {
  if (!hints.empty() && hints[0]) hints[0]->SetActive(true);
}

void TutorialButton::OnStepChanged(const TutorialStepChangedSignal& signal) {
  if (signal.CurrentStep && signal.CurrentStep->Name == stepName) {
    gameObject()->SetActive(true);
    ShowFirstHint();
    return;
  }
  for (const auto& hint : hints)
    if (hint) hint->SetActive(false);
}

void TutorialButton::NextHint() {
  // A lone hint has no successor, so it is simply dismissed.
  if (hints.size() == 1) {
    if (hints[0]) hints[0]->SetActive(false);
    return;
  }
  for (size_t i = 0; i < hints.size(); ++i) {
    if (!hints[i] || !hints[i]->activeSelf()) continue;
    // Goes on to the next hint, or back to the first after the last or at an empty slot: with
    // three hints, index 2 leads to index 0.
    engine::GameObject* next = i + 1 < hints.size() && hints[i + 1] ? hints[i + 1].get() : hints[0].get();
    if (next) next->SetActive(true);
    hints[i]->SetActive(false);
    return;
  }
}

}  // namespace Tutorial
