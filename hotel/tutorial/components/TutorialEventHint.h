#pragma once
// The control and hint of one tutorial event: the object stays hidden until
// its event has fired; the hint shows when it fires, hides when the event
// triggers it, and is finished for good when the event completes.
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"

namespace Tutorial {

class TutorialController;
struct TutorialEventFiredSignal;
struct TutorialEventHintTriggeredSignal;
struct TutorialEventHintCompletedSignal;

class TutorialEventHint : public engine::Behaviour {
 public:
  std::string eventName;
  engine::Ref<engine::GameObject> hint;

  void HintDisable();
  void SetHintActive(bool active);
  void OnFired(const TutorialEventFiredSignal& signal);
  void OnHintTriggered(const TutorialEventHintTriggeredSignal& signal);
  void OnHintCompleted(const TutorialEventHintCompletedSignal& signal);
  bool Inactive() const { return _inactive; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Finish();
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<TutorialController> _tutorialController;
  GameCore::ISignalSystem* _subscribed = nullptr;
  bool _inactive = false;
};

}  // namespace Tutorial
