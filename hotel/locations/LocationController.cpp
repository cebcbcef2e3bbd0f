#include "hotel/locations/LocationController.h"

#include "framework/signals/catalogue/Signals.h"

namespace Gameplay::Locations {

void LocationController::Start() {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    bus->Subscribe<Signals::UpgradeModeSignal>(engine::Bind<&LocationController::OnUpgradeMode>(this));
    _subscribedTo = bus;
  }
}

void LocationController::OnDestroy() {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value(); bus && bus == _subscribedTo)
    bus->Unsubscribe<Signals::UpgradeModeSignal>(engine::Bind<&LocationController::OnUpgradeMode>(this));
  _subscribedTo = nullptr;
}

void LocationController::OnUpgradeMode(const Signals::UpgradeModeSignal& signal) {
  if (engine::GameObject* grey = grayScaleObject.get()) grey->SetActive(signal.UpgradeMode);
  for (const auto& girl : girls)
    if (engine::SkeletonAnimation* skeleton = girl.get()) skeleton->SetTimeScale(signal.UpgradeMode ? 0.0f : 1.0f);
}

}  // namespace Gameplay::Locations
