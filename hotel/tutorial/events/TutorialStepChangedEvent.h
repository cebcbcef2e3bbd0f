#pragma once
// Fires when the step becomes current, or at Initialize when it is already
// passed (or the tutorial complete).
#include "framework/registry/GameManagerReference.h"
#include "hotel/tutorial/events/TutorialEvent.h"

namespace Tutorial {

class TutorialController;
struct TutorialStepChangedSignal;

class TutorialStepChangedEvent : public TutorialEvent {
 public:
  TutorialStepChangedEvent(std::string name, std::string stepName);
  ~TutorialStepChangedEvent() override;
  void Initialize() override;
  void OnStepChanged(const TutorialStepChangedSignal& signal);

 private:
  std::string _stepName;
  bool _subscribed = false;
  GameCore::GameManagerReference<TutorialController> _tutorialController;
};

}  // namespace Tutorial
