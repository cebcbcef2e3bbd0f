#include "hotel/locations/LocationController.h"

#include "framework/registry/ManagersHolder.h"
#include "framework/signals/catalogue/Signals.h"
#include "hotel/modes/HotelModes.h"

namespace Gameplay::Locations {

void LocationController::Start() {
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  _subscriptions.Subscribe<Signals::UpgradeModeSignal>(bus, engine::Bind<&LocationController::OnUpgradeMode>(this));
  // A location shown for the first time takes up the upgrade mode already on.
  UI::HotelModes* modes = nullptr;
  if (GameCore::ManagersHolder::TryGetManager(modes) && modes->UpgradeMode()) {
    Signals::UpgradeModeSignal upgrade;
    upgrade.UpgradeMode = true;
    OnUpgradeMode(upgrade);
  }
}

void LocationController::OnDestroy() {
  _subscriptions.Clear();
}

void LocationController::OnUpgradeMode(const Signals::UpgradeModeSignal& signal) {
  if (engine::GameObject* grey = grayScaleObject.get()) grey->SetActive(signal.UpgradeMode);
  for (const auto& girl : girls)
    if (engine::SkeletonAnimation* skeleton = girl.get()) skeleton->SetTimeScale(signal.UpgradeMode ? 0.0f : 1.0f);
}

}  // namespace Gameplay::Locations
