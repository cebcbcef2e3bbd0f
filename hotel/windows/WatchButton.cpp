/*
 * Controls a hotel button that opens the watch window while the running boost has room for more
 * time. Init() is the central decision: it combines the boost's time left with the tutorial's
 * answer, stores the result in _available and moves the shutters. Start(), resets, watches and
 * room updates lead to it, and Update() calls it when the boost has run down far enough.
 * Inspections, upgrade mode and location switches set _blocker, which stops clicks and that check
 * in Update().
 */
#include "hotel/windows/WatchButton.h"

#include "economy/reset/ResetWindow.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/ui/window/WindowsList.h"
#include "hotel/tutorial/TutorialSignals.h"
#include "hotel/windows/Shutters.h"
#include "hotel/windows/TutorialGate.h"
#include "platform/engine/time/TimeSpan.h"

namespace Gameplay {

using GameCore::UI::WindowSystem::WindowsList;

void WatchButton::ShuttersControls(bool open) {
  Shutters::Play(this, shutters.get(), girl.get(), _button.get(), open);
}

void WatchButton::SetIsActive(bool value) {
  if (value == _isActive) return;
  ShuttersControls(value);
  _isActive = value;
}

// The boost's remaining seconds below which the button may open. With watchMaxMinutes at 240 and
// watchMinutes at 60 this is (240 - 60) * 60 = 10800 s; a boost with exactly 10800 s left still
// keeps it closed.
float WatchButton::Threshold() const {
  return static_cast<float>(_formulas.watchMaxMinutes - _formulas.watchMinutes) * 60.0f;
}

void WatchButton::Init() {
  // Without a boost service or a running boost, the tutorial alone decides.
  bool boostAllows = true;
  if (auto* boosts = _tempUpgradesManager.Value())
    if (auto boost = boosts->GetGlobalUpgrade(WatchUpgradeKey)) boostAllows = boost->secondsLeft < Threshold();
  const bool tutorialAllows = TutorialGate::Allows(_tutorialController.Value(), TutorialStepName);
  // Kept apart from _isActive, which an inspection changes: OnInspection() needs to know whether
  // the button was allowed before the inspection closed it.
  _available = boostAllows && tutorialAllows;
  SetIsActive(_available);
}

void WatchButton::Start() {
  // Loaded before Init(), whose Threshold() reads these values.
  if (auto* configs = _configs.Value())
    if (auto formulas = configs->TryGetConfig<Managers::Configs::Formulas>("Formulas")) _formulas = *formulas;
  _button = GetComponent<engine::ui::Button>();
  if (engine::ui::Button* b = _button.get()) {
    b->onClick().AddListener(engine::Bind<&WatchButton::OnClick>(this));
    // SetIsActive() does nothing when the state stays the same, so the unpressable start is set
    // here, before Init() decides.
    b->SetInteractable(false);
  }
  Init();
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  _subscriptions.Subscribe<Signals::ResetSignal>(bus, engine::Action<>(engine::Bind<&WatchButton::OnReset>(this)));
  _subscriptions.Subscribe<Signals::WatchSignal>(bus, engine::Action<>(engine::Bind<&WatchButton::OnWatch>(this)));
  _subscriptions.Subscribe<SwitchLocationSignal>(bus, engine::Bind<&WatchButton::OnSwitchLocation>(this));
  _subscriptions.Subscribe<::Tutorial::TutorialStepChangedSignal>(
      bus, engine::Bind<&WatchButton::OnTutorialStepChanged>(this));
  _subscriptions.Subscribe<UI::Windows::InspectionSignal>(bus, engine::Bind<&WatchButton::OnInspection>(this));
  _subscriptions.Subscribe<Signals::UpgradeModeSignal>(bus, engine::Bind<&WatchButton::OnUpgradeMode>(this));
  _subscriptions.Subscribe<Signals::RoomsUpdateSignal>(
      bus, engine::Action<>(engine::Bind<&WatchButton::OnRoomsUpdate>(this)));
}

void WatchButton::OnDestroy() {
  _subscriptions.Clear();
  if (engine::ui::Button* b = _button.get()) b->onClick().RemoveAllListeners();
}

void WatchButton::Update() {
  auto* boosts = _tempUpgradesManager.Value();
  auto boost = boosts ? boosts->GetGlobalUpgrade(WatchUpgradeKey) : nullptr;
  if (engine::GameObject* timer = timerObject.get()) timer->SetActive(boost != nullptr);
  if (!boost) return;
  // The boost runs down without a signal from here, so its crossing of the threshold is caught by
  // polling. Once the button is active, the check stops calling Init().
  if (!_isActive && !_blocker && boost->secondsLeft < Threshold()) Init();
  // Clamped at zero so that a boost just past its end does not show a negative time.
  if (engine::ui::Text* text = timerText.get())
    text->SetText(Reset::ResetWindow::FormatTime(engine::TimeSpan::FromSeconds(std::max(0.0f, boost->secondsLeft))));
}

// The boost is removed before Init(), which then finds none and leaves the decision to the
// tutorial.
void WatchButton::OnReset() {
  _currentWatchCount = 0;
  if (auto* boosts = _tempUpgradesManager.Value()) boosts->RemoveGlobalUpgrade(WatchUpgradeKey);
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->PutData(CurrentWatchCountKey, 0);
  Init();
}

void WatchButton::OnWatch() { Init(); }

void WatchButton::OnRoomsUpdate() { Init(); }

void WatchButton::OnSwitchLocation(const SwitchLocationSignal& signal) { _blocker = signal.Close; }

void WatchButton::OnTutorialStepChanged(const ::Tutorial::TutorialStepChangedSignal& signal) {
  // The step alone opens the button here; the boost's remaining time is not consulted.
  if (signal.CurrentStep && signal.CurrentStep->Name == TutorialStepName && !_isActive) SetIsActive(true);
}

void WatchButton::OnInspection(const UI::Windows::InspectionSignal& signal) {
  // A button closed by the boost or the tutorial must stay closed when the inspection ends, so
  // both signals are ignored for it.
  if (!_available) return;
  _blocker = signal.Started;
  SetIsActive(!signal.Started);
}

void WatchButton::OnUpgradeMode(const Signals::UpgradeModeSignal& signal) {
  _upgradeMode = signal.UpgradeMode;
  // Setting _blocker as well keeps Update() from opening the shutters during upgrade mode.
  _blocker = signal.UpgradeMode;
}

void WatchButton::OnClick() {
  if (!_isActive || _upgradeMode || _blocker) return;
  // The step is completed before the window opens, and only if it is the current one; later clicks
  // just open the window.
  TutorialGate::CompleteIfCurrent(_tutorialController.Value(), TutorialStepName);
  if (auto* windows = _windowsManager.Value()) windows->Open(WindowsList::WatchWindow, {});
}

}  // namespace Gameplay
