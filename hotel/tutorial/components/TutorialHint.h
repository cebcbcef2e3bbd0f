#pragma once
// Shows its hint exactly while its step is current; hidden for good once
// the tutorial is complete.
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"

namespace Tutorial {

class TutorialController;
struct TutorialStepChangedSignal;
struct TutorialCompletedSignal;

class TutorialHint : public engine::Behaviour {
 public:
  std::string stepName;
  engine::Ref<engine::GameObject> hint;

  void Disable();
  void OnStepChanged(const TutorialStepChangedSignal& signal);
  void OnCompleted(const TutorialCompletedSignal& signal);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Show(bool show);
  GameCore::GameManagerReference<TutorialController> _tutorialController;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::ISignalSystem* _subscribed = nullptr;
};

}  // namespace Tutorial
