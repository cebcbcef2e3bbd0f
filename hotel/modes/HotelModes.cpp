/*
 * Copies the flag of each upgrade mode and zoom signal into a field and does nothing else on a
 * change. Both flags start false, and signals fired before Awake are not seen, so this must be
 * awake before the first mode change.
 */
#include "hotel/modes/HotelModes.h"

#include "framework/registry/ManagersHolder.h"
#include "framework/signals/catalogue/Signals.h"

namespace UI {

void HotelModes::Awake() {
  GameCore::ManagersHolder::AddManager(this);
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  _subscriptions.Subscribe<Signals::UpgradeModeSignal>(bus, engine::Bind<&HotelModes::OnUpgradeMode>(this));
  _subscriptions.Subscribe<Signals::ZoomClickedSignal>(bus, engine::Bind<&HotelModes::OnZoom>(this));
}

// The registry holds scene components weakly: once destroyed, it reads as absent.
void HotelModes::OnDestroy() { _subscriptions.Clear(); }

void HotelModes::OnUpgradeMode(const Signals::UpgradeModeSignal& signal) { _upgradeMode = signal.UpgradeMode; }

void HotelModes::OnZoom(const Signals::ZoomClickedSignal& signal) { _zoomed = signal.Zoom; }

}  // namespace UI
