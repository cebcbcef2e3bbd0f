/*
 * Passes the upgrade mode signal on to the scene: the overlay object is switched on or off with
 * the flag, and the skeletons get time scale 0 or 1. It listens from Start to OnDestroy, so
 * signals fired before Start are missed.
 */
#include "hotel/locations/LocationController.h"

#include "framework/signals/catalogue/Signals.h"

namespace Gameplay::Locations {

void LocationController::Start() {
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  _subscriptions.Subscribe<Signals::UpgradeModeSignal>(bus, engine::Bind<&LocationController::OnUpgradeMode>(this));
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
