#pragma once
// One location of the hotel: its nine room cards and its girls. In upgrade
// mode it shows its grey overlay and freezes the girls.
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"

namespace Signals {
struct UpgradeModeSignal;
}

namespace Gameplay::Locations {

class LocationController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> grayScaleObject;
  std::vector<engine::Ref<engine::SkeletonAnimation>> girls;

  void OnUpgradeMode(const Signals::UpgradeModeSignal& signal);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::SignalSubscriptions _subscriptions;
};

}  // namespace Gameplay::Locations
