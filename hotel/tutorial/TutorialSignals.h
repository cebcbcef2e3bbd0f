#pragma once
// The tutorial's own signals. The completion of a step is announced with the
// shared Gameplay::Tutorial::TutorialStepCompleteSignal.
#include <memory>

#include "framework/signals/Signal.h"

namespace Tutorial {

class TutorialStep;
class TutorialEvent;

// A step became current.
struct TutorialStepChangedSignal : GameCore::SignalBase {
  std::shared_ptr<::Tutorial::TutorialStep> CurrentStep;
};

// The tutorial ended or was skipped; CurrentStep is never filled.
struct TutorialCompletedSignal : GameCore::SignalBase {
  std::shared_ptr<::Tutorial::TutorialStep> CurrentStep;
};

// The event fired (its key is now true).
struct TutorialEventFiredSignal : GameCore::SignalBase {
  std::shared_ptr<::Tutorial::TutorialEvent> TutorialEvent;
};

// Hide the event's hint for now.
struct TutorialEventHintTriggeredSignal : GameCore::SignalBase {
  std::shared_ptr<::Tutorial::TutorialEvent> TutorialEvent;
};

// The event's hint is finished for good.
struct TutorialEventHintCompletedSignal : GameCore::SignalBase {
  std::shared_ptr<::Tutorial::TutorialEvent> TutorialEvent;
};

}  // namespace Tutorial
