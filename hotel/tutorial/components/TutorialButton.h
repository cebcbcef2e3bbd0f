#pragma once
// A control that belongs to one tutorial step: hidden until its step is
// current or passed (always shown once the tutorial is complete), and
// showing its first hint while its step is current.
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"

namespace Tutorial {

class TutorialController;
struct TutorialStepChangedSignal;

class TutorialButton : public engine::Behaviour {
 public:
  std::string stepName;
  std::vector<engine::Ref<engine::GameObject>> hints;

  void NextHint();
  void OnStepChanged(const TutorialStepChangedSignal& signal);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowFirstHint();
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<TutorialController> _tutorialController;
  GameCore::ISignalSystem* _subscribed = nullptr;
};

}  // namespace Tutorial
