/*
 * Passes the event itself to each of its three callbacks, skipping one that has nothing attached.
 */
#include "hotel/tutorial/events/TutorialEvent.h"

namespace Tutorial {

TutorialEvent::TutorialEvent(std::string name) : Name(std::move(name)) {}

void TutorialEvent::Fire() {
  if (OnFired) OnFired(this);
}

void TutorialEvent::RaiseHintTriggered() {
  if (HintTriggered) HintTriggered(this);
}

void TutorialEvent::RaiseCompleted() {
  if (Completed) Completed(this);
}

}  // namespace Tutorial
