/*
 * Turns a stored room count and a handful of signals into the state of a lift animation and its
 * button. Start reads the count, sets the first pose and subscribes; from then on the handlers
 * change the state, mostly through LiftControls, which sets button and animation together.
 * _available remembers that the reset has been reached and survives the temporary closings, while
 * _upgradeMode and _blocker leave the lift as it looks and just make OnButtonClicked ignore the
 * tap.
 */
#include "economy/reset/ResetButton.h"

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/storage/DataStorage.h"

namespace Gameplay::Reset {

using GameCore::UI::WindowSystem::WindowsList;

int ResetButton::CurrentLocation() const { return locationsController ? locationsController() : 0; }

std::string ResetButton::LiftOpenAnim() const { return CurrentLocation() == 0 ? "Lift_open" : "Lift_2_Open"; }

std::string ResetButton::LiftCloseAnim() const { return CurrentLocation() == 0 ? "Lift_close" : "Lift_2_close"; }

std::string ResetButton::LiftIdleAnim() const { return CurrentLocation() == 0 ? "Lift_idle" : "Lift_2_idle"; }

void ResetButton::Play(const std::string& animation) {
  engine::SkeletonAnimation* skeleton = lift.get();
  if (skeleton && skeleton->valid()) skeleton->state().SetAnimation(0, animation, false);
}

int ResetButton::RoomsUnlocked() const {
  Managers::DataStorage* storage = _dataStorage.Value();
  return storage ? storage->ReadData<int>(RoomsUnlockedKey, 0) : 0;
}

void ResetButton::LiftControls(bool open, bool hardClose) {
  if (engine::ui::Button* b = button.get()) b->SetInteractable(open);
  // A hard close shows the idle pose at once instead of playing the closing movement; with open
  // set, hardClose changes nothing.
  if (hardClose && !open) Play(LiftIdleAnim());
  else Play(open ? LiftOpenAnim() : LiftCloseAnim());
}

void ResetButton::Start() {
  if (engine::ui::Button* b = button.get()) b->onClick().AddListener(engine::Bind<&ResetButton::OnButtonClicked>(this));
  // With RoomsCount at 6 the test is count > 5: a stored 5 stays closed, 6 opens.
  _available = RoomsUnlocked() > RoomsCount - 1;
  LiftControls(_available, true);
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  _subscriptions.Subscribe<Signals::RoomOpenedSignal>(bus, engine::Bind<&ResetButton::OnRoomOpened>(this));
  _subscriptions.Subscribe<Signals::ResetSignal>(bus, engine::Action<>(engine::Bind<&ResetButton::OnReset>(this)));
  _subscriptions.Subscribe<SwitchLocationSignal>(bus, engine::Bind<&ResetButton::OnLocationSwitched>(this));
  _subscriptions.Subscribe<SwitchLocationSignal>(bus, engine::Bind<&ResetButton::LocationSwitched>(this));
  _subscriptions.Subscribe<UI::Windows::InspectionSignal>(bus, engine::Bind<&ResetButton::OnInspection>(this));
  _subscriptions.Subscribe<Signals::UpgradeModeSignal>(bus, engine::Bind<&ResetButton::OnUpgradeMode>(this));
}

void ResetButton::OnDestroy() {
  _subscriptions.Clear();
  if (engine::ui::Button* b = button.get()) b->onClick().RemoveAllListeners();
}

void ResetButton::OnRoomOpened(const Signals::RoomOpenedSignal&) {
  // The stored count does not include this room yet, so a stored 5 becomes 6 here, opens the lift
  // and is written back below.
  const int unlocked = RoomsUnlocked() + 1;
  engine::ui::Button* b = button.get();
  if (unlocked > RoomsCount - 1 && !(b && b->interactable())) {
    LiftControls(true, false);
    _available = true;
  }
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->PutData(RoomsUnlockedKey, unlocked);
}

void ResetButton::OnReset() {
  LiftControls(false, false);
  _available = false;
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->PutData(RoomsUnlockedKey, 0);
}

void ResetButton::OnInspection(const UI::Windows::InspectionSignal& signal) {
  // Without this check the end of an inspection would open a lift whose rooms have not been
  // reached.
  if (_available) LiftControls(!signal.Started, false);
}

void ResetButton::OnUpgradeMode(const Signals::UpgradeModeSignal& signal) { _upgradeMode = signal.UpgradeMode; }

void ResetButton::OnLocationSwitched(const SwitchLocationSignal& signal) { _blocker = signal.Close; }

void ResetButton::LocationSwitched(const SwitchLocationSignal& signal) {
  if (signal.Close) StartCoroutine(OpenAfterSwitch());
}

// The curtains are closed by then and the new location is current.
engine::Routine ResetButton::OpenAfterSwitch() {
  co_await engine::WaitForSeconds(1.0f);
  // The animation names depend on the current location, so the pose is set again after the switch,
  // even for a lift that stays closed.
  Play(LiftIdleAnim());
  if (_available) LiftControls(true, false);
}

void ResetButton::OnButtonClicked() {
  if (_upgradeMode || _blocker) return;
  if (auto* windows = _windowManager.Value()) windows->Open(WindowsList::ResetWindow, {});
}

}  // namespace Gameplay::Reset
