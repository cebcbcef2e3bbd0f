#pragma once
// The inspection's button in the hotel picture: shutters that open once the
// tutorial allows the inspection and close while one runs. A click, unless
// the shutters are closed, the hotel is in upgrade mode or a location switch
// closes its curtains, completes the tutorial's "Inspection" step when it is
// current and opens "InspectionWindow".
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "framework/ui/window/IWindowManager.h"
#include "hotel/tutorial/TutorialController.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"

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

class InspectionButton : public engine::Behaviour {
 public:
  static constexpr const char* ShuttersOpenAnim = "Open";
  static constexpr const char* ShuttersCloseAnim = "Close";
  static constexpr const char* TutorialStepName = "Inspection";

  engine::Ref<engine::SkeletonAnimation> shutters;
  engine::Ref<engine::SkeletonAnimation> girl;
  // Shown exactly while an inspection runs.
  engine::Ref<engine::GameObject> particles;

  bool IsActive() const { return _isActive; }
  void SetIsActive(bool value);
  void OnClick();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShuttersControls(bool open);
  void OnInspection(const UI::Windows::InspectionSignal& signal);
  void OnTutorialStepChanged(const ::Tutorial::TutorialStepChangedSignal& signal);
  void OnUpgradeMode(const Signals::UpgradeModeSignal& signal);
  void OnSwitchLocation(const SwitchLocationSignal& signal);

  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowsManager;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<::Tutorial::TutorialController> _tutorialController;
  GameCore::SignalSubscriptions _subscriptions;
  engine::Ref<engine::ui::Button> _button;
  bool _blocker = false;
  bool _isActive = false;
  bool _upgradeMode = false;
};

}  // namespace Gameplay
