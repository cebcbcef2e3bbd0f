/*
 * Keeps one hint object in line with the current step: Start sets the first state from the
 * controller, and later changes arrive as bus signals.
 */
#include "hotel/tutorial/components/TutorialHint.h"

#include "hotel/tutorial/TutorialController.h"
#include "hotel/tutorial/TutorialSignals.h"

namespace Tutorial {

void TutorialHint::Show(bool show) {
  if (hint) hint->SetActive(show);
}

void TutorialHint::Start() {
  const TutorialController* controller = _tutorialController.Value();
  // Returns before subscribing, so no later step signal can show the hint of a finished tutorial.
  if (!controller || controller->TutorialCompleted()) {
    Show(false);
    return;
  }
  Show(controller->CurrentStep() && controller->CurrentStep()->Name == stepName);
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    bus->Subscribe<TutorialStepChangedSignal>(engine::Bind<&TutorialHint::OnStepChanged>(this));
    bus->Subscribe<TutorialCompletedSignal>(engine::Bind<&TutorialHint::OnCompleted>(this));
    _subscribed = bus;
  }
}

void TutorialHint::OnDestroy() {
  // Early exit in Start leaves this null; a bus that has since been replaced is not touched.
  if (_subscribed && _subscribed == _signalSystem.Value()) {
    _subscribed->Unsubscribe<TutorialStepChangedSignal>(engine::Bind<&TutorialHint::OnStepChanged>(this));
    _subscribed->Unsubscribe<TutorialCompletedSignal>(engine::Bind<&TutorialHint::OnCompleted>(this));
  }
  _subscribed = nullptr;
}

void TutorialHint::Disable() { Show(false); }

void TutorialHint::OnStepChanged(const TutorialStepChangedSignal& signal) {
  // A signal without a step hides the hint.
  Show(signal.CurrentStep && signal.CurrentStep->Name == stepName);
}

void TutorialHint::OnCompleted(const TutorialCompletedSignal&) { Show(false); }

}  // namespace Tutorial
