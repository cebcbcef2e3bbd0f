/*
 * Drives the tutorial from construction on: events are set up first, then the stored or first step
 * is made current. A step reports its end through its OnStepCompleted callback, and the controller
 * looks the name up in the ordered list and moves to the entry after it, or ends the tutorial
 * after the last. Events run apart from that chain and report through three callbacks of their
 * own. Progress goes to the data storage and news to the signal bus; either may be absent, and is
 * then skipped. Callbacks are bound before a step or event is initialised, because initialising
 * may already trigger them.
 */
#include "hotel/tutorial/TutorialController.h"

#include "framework/shared/CurrencyType.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorageKeys.h"
#include "framework/ui/window/WindowsList.h"
#include "hotel/tutorial/TutorialSignals.h"
#include "hotel/tutorial/events/TutorialRoomOpenedEvent.h"
#include "hotel/tutorial/events/TutorialRoomUPurchasableEvent.h"
#include "hotel/tutorial/events/TutorialRoomsOpenedEvent.h"
#include "hotel/tutorial/events/TutorialStepChangedEvent.h"
#include "hotel/tutorial/events/TutorialUpgradePurchasedEvent.h"
#include "hotel/tutorial/events/TutorialWindowOpenedEvent.h"
#include "hotel/tutorial/steps/CollectCurrencyStep.h"
#include "hotel/tutorial/steps/CollectRoomStep.h"
#include "hotel/tutorial/steps/OpenRoomStep.h"
#include "hotel/tutorial/steps/OpenRoomsStep.h"
#include "hotel/tutorial/steps/ShopItemPurchasedStep.h"
#include "hotel/tutorial/steps/UpgradeRoomStep.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneManager.h"

namespace Tutorial {

using Keys = Managers::DataStorageKeys;

TutorialController::TutorialController() {
  if (Managers::DataStorage* storage = _dataStorage.Value()) {
    bool completed = false;
    storage->ReadData(Keys::TutorialCompleted, completed);
    _tutorialCompleted = completed;
  }
  // Comes before the completed check, so events also run for a player who has finished the steps.
  // With "Main" already active they are initialised here too, before the first step-changed signal
  // is fired.
  CreateEvents();
  if (_tutorialCompleted) return;
  CreateSteps();
  std::shared_ptr<TutorialStep> stored = ReadStoredStep();
  if (stored) {
    // The stored step is a separate object from its namesake in the list, so CreateSteps has not
    // bound its callback. Without this its completion would not reach the controller.
    Attach(*stored);
    SetCurrentStep(stored);
  } else if (!_tutorialSteps.empty()) {
    SetCurrentStep(_tutorialSteps.front());
  }
}

TutorialController::~TutorialController() {
  // The flag is set only where the listener was added, so a controller that never waited for the
  // scene has nothing to remove.
  if (_sceneListener) engine::SceneManager::activeSceneChanged() -= engine::Bind<&TutorialController::OnActiveSceneChanged>(this);
}

std::shared_ptr<TutorialStep> TutorialController::ReadStoredStep() {
  Managers::DataStorage* storage = _dataStorage.Value();
  std::shared_ptr<TutorialStep> stored;
  // A value that is not a step reads as none: the tutorial starts again.
  if (!storage || !storage->ReadData(Keys::TutorialCurrentStep, stored) || !stored) return nullptr;
  // Both the name and the concrete class must match, so a stored step whose name now belongs to
  // another kind of step is refused. The stored object is returned rather than the list's, which
  // keeps the state it was read with.
  for (const auto& step : _tutorialSteps)
    if (step->Name == stored->Name && typeid(*step) == typeid(*stored)) return stored;
  engine::Log::Warning("Tutorial: unknown stored step \"" + stored->Name + "\"; the tutorial starts again");
  return nullptr;
}

void TutorialController::CreateSteps() {
  using Currency::CurrencyType;
  const auto A = CurrencyType::A;
  // List order is play order. The names also serve as keys: they identify the stored step, and the
  // scene components compare against them. Renaming one makes a save that rests on it start again,
  // and cuts off hints that still use the old name.
  _tutorialSteps = {
      std::make_shared<OpenRoomStep>("OpenRoom1", "UIMetaHeads/TUTORIAL_1", 1),
      std::make_shared<CollectRoomStep>("CollectRoom1", "UIMetaHeads/TUTORIAL_2", 1),
      std::make_shared<CollectCurrencyStep>("CollectCurrencyA20", "UIMetaHeads/TUTORIAL_3", bignum::BigInteger(20), A),
      std::make_shared<TutorialStep>("Upgrade", "UIMetaHeads/TUTORIAL_4"),
      std::make_shared<UpgradeRoomStep>("UpgradeRoom1To5", "UIMetaHeads/TUTORIAL_5", 1, 4),
      std::make_shared<CollectCurrencyStep>("CollectCurrencyA1000", "UIMetaHeads/TUTORIAL_6", bignum::BigInteger(500), A),
      std::make_shared<ShopItemPurchasedStep>("AutoCollectRoom1", "UIMetaHeads/TUTORIAL_7", A,
                                              Signals::ShopItemType::Upgrade, 1),
      std::make_shared<TutorialStep>("Watch", "UIMetaHeads/TUTORIAL_8"),
      std::make_shared<CollectCurrencyStep>("CollectCurrencyA10000", "UIMetaHeads/TUTORIAL_9", bignum::BigInteger(10000), A),
      std::make_shared<TutorialStep>("Inspection", "UIMetaHeads/TUTORIAL_10"),
      std::make_shared<OpenRoomsStep>("Open6Rooms", "UIMetaHeads/TUTORIAL_11", 6),
      std::make_shared<TutorialStep>("Reset", "UIMetaHeads/TUTORIAL_12"),
      std::make_shared<TutorialStep>("WheelOfFortune", std::nullopt),
  };
  for (const auto& step : _tutorialSteps) Attach(*step);
}

void TutorialController::Attach(TutorialStep& step) {
  step.OnStepCompleted = engine::Bind<&TutorialController::OnStepCompleted>(this);
}

// Initialize may complete the step at once and re-enter this method through OnStepCompleted. That
// is why _currentStep is set first, and why the lines after it use _currentStep instead of the
// argument: if step 1 finishes inside Initialize, the inner call stores step 2, and the outer call
// then stores and announces step 2 again rather than putting step 1 back.
void TutorialController::SetCurrentStep(std::shared_ptr<TutorialStep> step) {
  _currentStep = step;
  if (step) step->Initialize();
  if (Managers::DataStorage* storage = _dataStorage.Value())
    storage->PutData(Keys::TutorialCurrentStep, serial::ObjectRef(_currentStep));
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    TutorialStepChangedSignal signal;
    signal.CurrentStep = _currentStep;
    bus->Fire(signal);
  }
}

// Walks the list up to the current step: a name met before it is completed, while the current step
// and those after it are not. With "Upgrade" current, "CollectRoom1" gives true, "Upgrade" and
// "Watch" give false. The list is empty when the tutorial was already complete at construction,
// and then any name counts as completed.
bool TutorialController::IsStepCompleted(const std::string& name) const {
  if (_tutorialSteps.empty()) return true;
  for (const auto& step : _tutorialSteps) {
    if (_currentStep && step->Name == _currentStep->Name) return false;
    if (step->Name == name) return true;
  }
  return false;
}

// Announces the completion before the next step becomes current, so listeners get the complete
// signal ahead of the changed signal. A name that is not in the list is announced but moves
// nothing.
void TutorialController::OnStepCompleted(const std::string& stepName) {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(Gameplay::Tutorial::TutorialStepCompleteSignal(stepName));
  for (size_t i = 0; i < _tutorialSteps.size(); ++i) {
    if (_tutorialSteps[i]->Name != stepName) continue;
    // "Reset" at index 11 leads to index 12, "WheelOfFortune"; from there 13 is not below the size
    // of 13, so the tutorial ends.
    if (i + 1 < _tutorialSteps.size())
      SetCurrentStep(_tutorialSteps[i + 1]);
    else
      OnTutorialCompleted();
    return;
  }
}

// Sets the flag and stores it before firing, so a listener that asks TutorialCompleted() already
// gets true. The current step is left as it was.
void TutorialController::OnTutorialCompleted() {
  _tutorialCompleted = true;
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->PutData(Keys::TutorialCompleted, serial::ObjectRef(true));
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(TutorialCompletedSignal{});
}

// Ends the tutorial without announcing the remaining steps as completed.
void TutorialController::SkipTutorial() { OnTutorialCompleted(); }

// Reads as not fired when there is no storage, so the event is then connected as if new.
bool TutorialController::EventFired(const std::string& eventName) const {
  Managers::DataStorage* storage = _dataStorage.Value();
  if (!storage) return false;
  bool fired = false;
  storage->ReadData(std::string(EventPrefix) + eventName, fired);
  return fired;
}

void TutorialController::CreateEvents() {
  using GameCore::UI::WindowSystem::WindowsList;
  _tutorialEvents = {
      std::make_shared<TutorialRoomUPurchasableEvent>("Room2Purchasable", 2),
      std::make_shared<TutorialRoomOpenedEvent>("Room3Opened", 3),
      std::make_shared<TutorialRoomsOpenedEvent>("Room5Opened", 4),
      std::make_shared<TutorialRoomsOpenedEvent>("QuizGameAvailability", 5),
      std::make_shared<TutorialWindowOpenedEvent>("Collections", WindowsList::Collection),
      std::make_shared<TutorialWindowOpenedEvent>("Watch", WindowsList::WatchWindow),
      std::make_shared<TutorialWindowOpenedEvent>("Inspection", WindowsList::InspectionWindow),
      std::make_shared<TutorialUpgradePurchasedEvent>("Room3Auto", 3, Managers::Upgrades::UpgradeType::AutoCollect),
      std::make_shared<TutorialStepChangedEvent>("10kReached", "Inspection"),
  };
  for (const auto& e : _tutorialEvents) {
    // A fired event stays in the list that Events() returns, but gets no callbacks and is not
    // initialised.
    if (EventFired(e->Name)) continue;
    e->OnFired = engine::Bind<&TutorialController::OnTutorialEventFired>(this);
    e->HintTriggered = engine::Bind<&TutorialController::OnTutorialEventHintTriggered>(this);
    e->Completed = engine::Bind<&TutorialController::OnTutorialEventCompleted>(this);
    _pendingEvents.push_back(e);
  }
  if (engine::SceneManager::GetActiveScene().name() == MainScene) {
    InitializePendingEvents();
  } else if (!_pendingEvents.empty()) {
    // Needed only while something is pending. The listener stays until the destructor; once the
    // pending list has been emptied, later calls find nothing to do.
    engine::SceneManager::activeSceneChanged() += engine::Bind<&TutorialController::OnActiveSceneChanged>(this);
    _sceneListener = true;
  }
}

void TutorialController::OnActiveSceneChanged(engine::Scene, engine::Scene next) {
  if (next.name() != MainScene) return;
  InitializePendingEvents();
}

void TutorialController::InitializePendingEvents() {
  // Once only: a later return to the hotel does not subscribe anything twice.
  std::vector<std::shared_ptr<TutorialEvent>> pending;
  // Taking the list into a local first also keeps the loop unaffected by whatever Initialize sets
  // off.
  pending.swap(_pendingEvents);
  for (const auto& e : pending) e->Initialize();
}

// Stores the key before the signal goes out, so a listener that calls EventFired sees the new
// value.
void TutorialController::OnTutorialEventFired(TutorialEvent* e) {
  if (Managers::DataStorage* storage = _dataStorage.Value())
    storage->PutData(std::string(EventPrefix) + e->Name, serial::ObjectRef(true));
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    TutorialEventFiredSignal signal;
    // shared_from_this needs an event already owned by a shared_ptr, which make_shared in
    // CreateEvents provides. The signal thus shares ownership instead of carrying a bare pointer.
    signal.TutorialEvent = e->shared_from_this();
    bus->Fire(signal);
  }
}

void TutorialController::OnTutorialEventHintTriggered(TutorialEvent* e) {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    TutorialEventHintTriggeredSignal signal;
    signal.TutorialEvent = e->shared_from_this();
    bus->Fire(signal);
  }
}

void TutorialController::OnTutorialEventCompleted(TutorialEvent* e) {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    TutorialEventHintCompletedSignal signal;
    signal.TutorialEvent = e->shared_from_this();
    bus->Fire(signal);
  }
  // Cuts the event off from the controller, so it can report neither another firing nor a second
  // completion through these callbacks. HintTriggered stays bound.
  e->Completed = nullptr;
  e->OnFired = nullptr;
}

}  // namespace Tutorial
