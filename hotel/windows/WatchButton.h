#pragma once
// The watch bonus's button in the hotel picture. Its shutters are open while
// the tutorial allows the watch and the boost "WatchUpgrade" is absent or has
// less than (watchMaxMinutes - watchMinutes) minutes left; a label counts the
// boost down. A click, unless the shutters are closed or something blocks it
// (a location switch, upgrade mode, an inspection), completes the tutorial's
// "Watch" step when it is current and opens "WatchWindow". A reset removes
// the boost and the count "CurrentWatchCount".
#include "economy/upgrades/TempUpgradesManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/configs/Formulas.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/window/IWindowManager.h"
#include "hotel/tutorial/TutorialController.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

struct SwitchLocationSignal;
namespace Signals {
struct UpgradeModeSignal;
}
namespace Tutorial {
struct TutorialStepChangedSignal;
}
namespace UI::Windows {
struct InspectionSignal;
}

namespace Gameplay {

class WatchButton : public engine::Behaviour {
 public:
  static constexpr const char* ShuttersOpenAnim = "Open";
  static constexpr const char* ShuttersCloseAnim = "Close";
  static constexpr const char* CurrentWatchCountKey = "CurrentWatchCount";
  static constexpr const char* WatchUpgradeKey = "WatchUpgrade";
  static constexpr const char* TutorialStepName = "Watch";

  engine::Ref<engine::SkeletonAnimation> shutters;
  engine::Ref<engine::SkeletonAnimation> girl;
  // Holds the countdown; shown exactly while the boost exists.
  engine::Ref<engine::GameObject> timerObject;
  engine::Ref<engine::ui::Text> timerText;

  bool IsActive() const { return _isActive; }
  void SetIsActive(bool value);
  bool Available() const { return _available; }
  // The availability check.
  void Init();
  void OnClick();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float Threshold() const;
  void ShuttersControls(bool open);
  void OnReset();
  void OnWatch();
  void OnRoomsUpdate();
  void OnSwitchLocation(const SwitchLocationSignal& signal);
  void OnTutorialStepChanged(const ::Tutorial::TutorialStepChangedSignal& signal);
  void OnInspection(const UI::Windows::InspectionSignal& signal);
  void OnUpgradeMode(const Signals::UpgradeModeSignal& signal);

  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowsManager;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<::Tutorial::TutorialController> _tutorialController;
  GameCore::GameManagerReference<Managers::Upgrades::TempUpgradesManager> _tempUpgradesManager;
  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configs;
  GameCore::SignalSubscriptions _subscriptions;
  int _currentWatchCount = 0;
  bool _blocker = false;
  bool _isActive = false;
  bool _available = false;
  bool _upgradeMode = false;
  engine::Ref<engine::ui::Button> _button;
  Managers::Configs::Formulas _formulas;
};

}  // namespace Gameplay
