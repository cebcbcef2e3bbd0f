#pragma once
// The lift on the hotel scene that leads to the prestige reset. It opens once
// six rooms have been opened since the last reset (counted in
// "Rooms_unlocked"), closes while an inspection runs and after a reset, and
// opens the offer window "ResetWindow" when tapped, except in upgrade mode
// and while a location switch closes its curtains. The lift looks different
// on the first location and on the others; the scene tells it which location
// is shown.
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/async/Routine.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"

struct SwitchLocationSignal;
namespace Signals {
struct RoomOpenedSignal;
struct UpgradeModeSignal;
}  // namespace Signals
namespace UI::Windows {
struct InspectionSignal;
}

namespace Gameplay::Reset {

class ResetButton : public engine::Behaviour {
 public:
  static constexpr int RoomsCount = 6;
  static constexpr const char* RoomsUnlockedKey = "Rooms_unlocked";

  // The locations controller's CurrentLocation (0 for the first location);
  // set by the scene, which owns the controller. Unset reads as 0.
  engine::Func<int> locationsController;
  engine::Ref<engine::SkeletonAnimation> lift;
  engine::Ref<engine::ui::Button> button;

  bool Available() const { return _available; }
  std::string LiftOpenAnim() const;
  std::string LiftCloseAnim() const;
  std::string LiftIdleAnim() const;

  void LiftControls(bool open, bool hardClose);
  void OnButtonClicked();
  void OnRoomOpened(const Signals::RoomOpenedSignal& signal);
  void OnReset();
  void OnInspection(const UI::Windows::InspectionSignal& signal);
  void OnUpgradeMode(const Signals::UpgradeModeSignal& signal);
  void OnLocationSwitched(const SwitchLocationSignal& signal);
  void LocationSwitched(const SwitchLocationSignal& signal);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int CurrentLocation() const;
  void Play(const std::string& animation);
  int RoomsUnlocked() const;
  engine::Routine OpenAfterSwitch();

  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowManager;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::SignalSubscriptions _subscriptions;
  bool _available = false;
  bool _upgradeMode = false;
  bool _blocker = false;
};

}  // namespace Gameplay::Reset
