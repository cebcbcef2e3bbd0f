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
  const bool open = TutorialGate::Allows(_tutorialController.Value(), _dataStorage.Value(), TutorialStepName);
  ShuttersControls(open);
  _isActive = open;
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    bus->Subscribe<UI::Windows::InspectionSignal>(engine::Bind<&InspectionButton::OnInspection>(this));
    bus->Subscribe<::Tutorial::TutorialStepChangedSignal>(engine::Bind<&InspectionButton::OnTutorialStepChanged>(this));
    bus->Subscribe<Signals::UpgradeModeSignal>(engine::Bind<&InspectionButton::OnUpgradeMode>(this));
    bus->Subscribe<SwitchLocationSignal>(engine::Bind<&InspectionButton::OnSwitchLocation>(this));
    _subscribedTo = bus;
  }
}

void InspectionButton::OnDestroy() {
  if (GameCore::ISignalSystem* bus = _subscribedTo; bus && bus == _signalSystem.Value()) {
    bus->Unsubscribe<UI::Windows::InspectionSignal>(engine::Bind<&InspectionButton::OnInspection>(this));
    bus->Unsubscribe<::Tutorial::TutorialStepChangedSignal>(engine::Bind<&InspectionButton::OnTutorialStepChanged>(this));
    bus->Unsubscribe<Signals::UpgradeModeSignal>(engine::Bind<&InspectionButton::OnUpgradeMode>(this));
    bus->Unsubscribe<SwitchLocationSignal>(engine::Bind<&InspectionButton::OnSwitchLocation>(this));
  }
  _subscribedTo = nullptr;
  if (engine::ui::Button* b = _button.get()) b->onClick().RemoveAllListeners();
}

void InspectionButton::OnInspection(const UI::Windows::InspectionSignal& signal) {
  SetIsActive(!signal.Started);
  if (engine::GameObject* p = particles.get()) p->SetActive(signal.Started);
}

void InspectionButton::OnTutorialStepChanged(const ::Tutorial::TutorialStepChangedSignal& signal) {
  if (signal.CurrentStep && signal.CurrentStep->Name == TutorialStepName && !_isActive) SetIsActive(true);
}

void InspectionButton::OnUpgradeMode(const Signals::UpgradeModeSignal& signal) { _upgradeMode = signal.UpgradeMode; }

void InspectionButton::OnSwitchLocation(const SwitchLocationSignal& signal) { _blocker = signal.Close; }

void InspectionButton::OnClick() {
  if (!_isActive || _upgradeMode || _blocker) return;
  TutorialGate::CompleteIfCurrent(_tutorialController.Value(), _dataStorage.Value(), TutorialStepName);
  if (auto* windows = _windowsManager.Value()) windows->Open(WindowsList::InspectionWindow, {});
}

}  // namespace Gameplay
