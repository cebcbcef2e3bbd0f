/*
 * Reports once that a named step has been reached. The constructor listens for step changes, while
 * Initialize covers a step that was passed before the event existed.
 */
#include "hotel/tutorial/events/TutorialStepChangedEvent.h"

#include "hotel/tutorial/TutorialController.h"
#include "hotel/tutorial/TutorialSignals.h"
#include "hotel/tutorial/steps/TutorialStep.h"

namespace Tutorial {

TutorialStepChangedEvent::TutorialStepChangedEvent(std::string name, std::string stepName)
    : TutorialEvent(std::move(name)), _stepName(std::move(stepName)) {
  Listen<TutorialStepChangedSignal, &TutorialStepChangedEvent::OnStepChanged>(this, _subscribed);
}

TutorialStepChangedEvent::~TutorialStepChangedEvent() {
  StopListening<TutorialStepChangedSignal, &TutorialStepChangedEvent::OnStepChanged>(this, _subscribed);
}

void TutorialStepChangedEvent::Initialize() {
  const TutorialController* controller = _tutorialController.Value();
  // Returning here keeps the subscription from the constructor, so the step can still be caught
  // when it becomes current.
  if (!controller || !controller->IsStepCompleted(_stepName)) return;
  // Dropped before firing, so a later signal for the same step cannot report it again.
  StopListening<TutorialStepChangedSignal, &TutorialStepChangedEvent::OnStepChanged>(this, _subscribed);
  if (OnFired) OnFired(this);
}

void TutorialStepChangedEvent::OnStepChanged(const TutorialStepChangedSignal& signal) {
  if (!signal.CurrentStep || signal.CurrentStep->Name != _stepName) return;
  StopListening<TutorialStepChangedSignal, &TutorialStepChangedEvent::OnStepChanged>(this, _subscribed);
  if (OnFired) OnFired(this);
}

}  // namespace Tutorial
