#pragma once
// The hotel view's modes as the last signals announced them: upgrade mode and
// the zoom onto a room. Cards and locations that start after a mode changed
// (a location shown for the first time) read it here. Registered while alive.
#include "framework/registry/GameManagerReference.h"
#include "framework/registry/IGameManager.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "platform/engine/objects/Behaviour.h"

namespace Signals {
struct UpgradeModeSignal;
struct ZoomClickedSignal;
}  // namespace Signals

namespace UI {

class HotelModes : public engine::Behaviour, public virtual GameCore::IGameManager {
 public:
  bool UpgradeMode() const { return _upgradeMode; }
  bool Zoomed() const { return _zoomed; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnUpgradeMode(const Signals::UpgradeModeSignal& signal);
  void OnZoom(const Signals::ZoomClickedSignal& signal);

  bool _upgradeMode = false;
  bool _zoomed = false;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::SignalSubscriptions _subscriptions;
};

}  // namespace UI
