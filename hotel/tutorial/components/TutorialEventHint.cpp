/*
 * Ties a control and its hint to one named event. Awake sets the starting visibility and joins the
 * bus; from then on the fired signal shows both object and hint, the triggered signal hides the
 * hint alone, and completion or destruction ends in Finish, which leaves the bus.
 */
#include "hotel/tutorial/components/TutorialEventHint.h"

#include "hotel/tutorial/TutorialController.h"
#include "hotel/tutorial/TutorialSignals.h"

namespace Tutorial {

void TutorialEventHint::Awake() {
  const TutorialController* controller = _tutorialController.Value();
  // Without a controller the event counts as not fired. If it fired earlier, the object keeps its
  // state and just the hint is hidden.
  if (!controller || !controller->EventFired(eventName)) gameObject()->SetActive(false);
  SetHintActive(false);
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    bus->Subscribe<TutorialEventFiredSignal>(engine::Bind<&TutorialEventHint::OnFired>(this));
    bus->Subscribe<TutorialEventHintTriggeredSignal>(engine::Bind<&TutorialEventHint::OnHintTriggered>(this));
    bus->Subscribe<TutorialEventHintCompletedSignal>(engine::Bind<&TutorialEventHint::OnHintCompleted>(this));
    _subscribed = bus;
  }
}

void TutorialEventHint::OnDestroy() { Finish(); }

void TutorialEventHint::Finish() {
  // The pointer is used only while the registry still returns the same bus, so a replaced or
  // removed bus is not called.
  if (_subscribed && _subscribed == _signalSystem.Value()) {
    _subscribed->Unsubscribe<TutorialEventFiredSignal>(engine::Bind<&TutorialEventHint::OnFired>(this));
    _subscribed->Unsubscribe<TutorialEventHintTriggeredSignal>(engine::Bind<&TutorialEventHint::OnHintTriggered>(this));
    _subscribed->Unsubscribe<TutorialEventHintCompletedSignal>(engine::Bind<&TutorialEventHint::OnHintCompleted>(this));
  }
  // Cleared so that OnDestroy after a completed event skips the unsubscribing.
  _subscribed = nullptr;
  SetHintActive(false);
  _inactive = true;
}

void TutorialEventHint::HintDisable() { SetHintActive(false); }

void TutorialEventHint::SetHintActive(bool active) {
  if (hint) hint->SetActive(active);
}

void TutorialEventHint::OnFired(const TutorialEventFiredSignal& signal) {
  if (!signal.TutorialEvent || signal.TutorialEvent->Name != eventName) return;
  gameObject()->SetActive(true);
  SetHintActive(true);
}

void TutorialEventHint::OnHintTriggered(const TutorialEventHintTriggeredSignal& signal) {
  if (signal.TutorialEvent && signal.TutorialEvent->Name == eventName) SetHintActive(false);
}

void TutorialEventHint::OnHintCompleted(const TutorialEventHintCompletedSignal& signal) {
  if (signal.TutorialEvent && signal.TutorialEvent->Name == eventName) Finish();
}

}  // namespace Tutorial
