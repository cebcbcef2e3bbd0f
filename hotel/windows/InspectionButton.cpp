/*
 * Drives a hotel button whose shutters, pressable state and _isActive flag change together through
 * SetIsActive. Start() takes the first state from TutorialGate and then subscribes, so later
 * changes arrive as signals: an inspection closes and reopens the shutters, and the matching
 * tutorial step opens them. Upgrade mode and location switches just set flags, which OnClick()
 * reads before it completes the tutorial step and opens the window.
 */
#include "hotel/windows/InspectionButton.h"

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/ui/window/WindowsList.h"
#include "hotel/tutorial/TutorialSignals.h"
#include "hotel/windows/Shutters.h"
#include "hotel/windows/TutorialGate.h"

namespace Gameplay {

using GameCore::UI::WindowSystem::WindowsList;

void InspectionButton::ShuttersControls(bool open) {
  Shutters::Play(this, shutters.get(), girl.get(), _button.get(), open);
}

void InspectionButton::SetIsActive(bool value) {
  if (value == _isActive) return;
  ShuttersControls(value);
  _isActive = value;
}

void InspectionButton::Start() {
  _button = GetComponent<engine::ui::Button>();
  if (engine::ui::Button* b = _button.get()) b->onClick().AddListener(engine::Bind<&InspectionButton::OnClick>(this));
  const bool open = TutorialGate::Allows(_tutorialController.Value(), TutorialStepName);
  // Called directly, not through SetIsActive(): _isActive starts as false, so a closed start would
  // count as no change, and the shutters would not play nor the button be made unpressable.
  ShuttersControls(open);
  _isActive = open;
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  _subscriptions.Subscribe<UI::Windows::InspectionSignal>(bus, engine::Bind<&InspectionButton::OnInspection>(this));
  _subscriptions.Subscribe<::Tutorial::TutorialStepChangedSignal>(
      bus, engine::Bind<&InspectionButton::OnTutorialStepChanged>(this));
  _subscriptions.Subscribe<Signals::UpgradeModeSignal>(bus, engine::Bind<&InspectionButton::OnUpgradeMode>(this));
  _subscriptions.Subscribe<SwitchLocationSignal>(bus, engine::Bind<&InspectionButton::OnSwitchLocation>(this));
}

void InspectionButton::OnDestroy() {
  _subscriptions.Clear();
  if (engine::ui::Button* b = _button.get()) b->onClick().RemoveAllListeners();
}

void InspectionButton::OnInspection(const UI::Windows::InspectionSignal& signal) {
  SetIsActive(!signal.Started);
  if (engine::GameObject* p = particles.get()) p->SetActive(signal.Started);
}

void InspectionButton::OnTutorialStepChanged(const ::Tutorial::TutorialStepChangedSignal& signal) {
  // A step change can open the shutters here but does not close them; other steps are ignored.
  if (signal.CurrentStep && signal.CurrentStep->Name == TutorialStepName && !_isActive) SetIsActive(true);
}

void InspectionButton::OnUpgradeMode(const Signals::UpgradeModeSignal& signal) { _upgradeMode = signal.UpgradeMode; }

void InspectionButton::OnSwitchLocation(const SwitchLocationSignal& signal) { _blocker = signal.Close; }

void InspectionButton::OnClick() {
  // Upgrade mode and location switches leave the button itself pressable, so their flags have to
  // be tested at the click.
  if (!_isActive || _upgradeMode || _blocker) return;
  TutorialGate::CompleteIfCurrent(_tutorialController.Value(), TutorialStepName);
  if (auto* windows = _windowsManager.Value()) windows->Open(WindowsList::InspectionWindow, {});
}

}  // namespace Gameplay
