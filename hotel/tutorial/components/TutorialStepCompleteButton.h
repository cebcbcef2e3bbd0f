#pragma once
// Completes its step when its button is pressed while that step is current.
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "platform/engine/objects/Behaviour.h"

namespace Tutorial {

class TutorialController;

class TutorialStepCompleteButton : public engine::Behaviour {
 public:
  std::string stepName;

  void OnClick();

 protected:
  void Awake() override;

 private:
  GameCore::GameManagerReference<TutorialController> _tutorialController;
};

}  // namespace Tutorial
