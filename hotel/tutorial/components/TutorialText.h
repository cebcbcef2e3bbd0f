#pragma once
// The instruction of the current step, translated; the object is destroyed
// when the tutorial is complete or a step has no instruction.
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/graphics/Text.h"

namespace Tutorial {

class TutorialController;
class TutorialStep;
struct TutorialStepChangedSignal;
struct TutorialCompletedSignal;

class TutorialText : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textField;

  void OnStepChanged(const TutorialStepChangedSignal& signal);
  void OnCompleted(const TutorialCompletedSignal& signal);
  void OnLanguageChanged();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // False (and the object destroyed) for a step without an instruction.
  bool ShowStep(const TutorialStep* step);
  GameCore::GameManagerReference<TutorialController> _tutorialController;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::ISignalSystem* _subscribed = nullptr;
  bool _languageHooked = false;
};

}  // namespace Tutorial
