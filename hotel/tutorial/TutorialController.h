#pragma once
// The tutorial: thirteen steps in a fixed order, one current at a time, and
// nine one-shot events that run beside them (and after the tutorial ended).
// The current step is stored under "TutorialCurrentStep" at every change and
// the end under "TutorialCompleted". A stored step resumes as the stored
// object when its name is one of the steps; any other stored value (an
// unknown name, a wrong type) starts again at the first step, with a warning.
// An event whose key "tEvent_" + name is true is never connected again; the
// others are initialised once, when "Main" is (or first becomes) the active
// scene.
#include <memory>
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/registry/IGameManager.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/storage/DataStorage.h"
#include "hotel/tutorial/events/TutorialEvent.h"
#include "hotel/tutorial/steps/TutorialStep.h"
#include "platform/engine/scene/Scene.h"

namespace Tutorial {

class TutorialController : public virtual GameCore::IGameManager {
 public:
  static constexpr const char* MainScene = "Main";
  static constexpr const char* EventPrefix = "tEvent_";

  TutorialController();
  ~TutorialController() override;
  TutorialController(const TutorialController&) = delete;
  TutorialController& operator=(const TutorialController&) = delete;

  const std::shared_ptr<TutorialStep>& CurrentStep() const { return _currentStep; }
  // Makes a step current: initialise it, store what is current then, announce it.
  void SetCurrentStep(std::shared_ptr<TutorialStep> step);
  bool TutorialCompleted() const { return _tutorialCompleted; }
  void SetTutorialCompleted(bool completed) { _tutorialCompleted = completed; }

  bool IsStepCompleted(const std::string& name) const;
  bool EventFired(const std::string& eventName) const;

  void OnStepCompleted(const std::string& stepName);
  void OnTutorialCompleted();
  void SkipTutorial();

  void OnTutorialEventFired(TutorialEvent* e);
  void OnTutorialEventHintTriggered(TutorialEvent* e);
  void OnTutorialEventCompleted(TutorialEvent* e);

  const std::vector<std::shared_ptr<TutorialStep>>& Steps() const { return _tutorialSteps; }
  const std::vector<std::shared_ptr<TutorialEvent>>& Events() const { return _tutorialEvents; }

  std::weak_ptr<const void> LifeToken() const { return _life; }

 private:
  void CreateEvents();
  void CreateSteps();
  void Attach(TutorialStep& step);
  std::shared_ptr<TutorialStep> ReadStoredStep();
  void OnActiveSceneChanged(engine::Scene previous, engine::Scene next);
  void InitializePendingEvents();

  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  std::vector<std::shared_ptr<TutorialStep>> _tutorialSteps;
  std::vector<std::shared_ptr<TutorialEvent>> _tutorialEvents;
  // Connected events not initialised yet.
  std::vector<std::shared_ptr<TutorialEvent>> _pendingEvents;
  std::shared_ptr<TutorialStep> _currentStep;
  bool _tutorialCompleted = false;
  bool _sceneListener = false;
  std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
};

}  // namespace Tutorial
