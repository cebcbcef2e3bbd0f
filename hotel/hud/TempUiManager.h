#pragma once
// A side panel of four buttons for testers: its own upgrade-mode toggle
// (independent of the HUD's), a reset that fires ResetSignal directly
// (without the reset window, the stored reset date or the bonus cards), the
// shop and the collection; and Save, which saves at once.
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/SignalSystem.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"

namespace UI {

class TempUiManager : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> upgradeModeButton;
  engine::Ref<engine::ui::Image> upgradeModeButtonImage;
  engine::Ref<engine::Sprite> upgradeModeOnIcon;
  engine::Ref<engine::Sprite> upgradeModeOffIcon;
  engine::Ref<engine::ui::Button> resetButton;
  engine::Ref<engine::ui::Button> shopButton;
  engine::Ref<engine::ui::Button> boosterButton;  // not wired
  engine::Ref<engine::ui::Button> collectionButton;

  void Save();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnUpgradeMode();
  void OnReset();
  void OpenWindow(const char* windowKey);

  GameCore::GameManagerReference<GameCore::SignalSystem> _signalSystem;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowManager;
  bool _upgradeMode = false;
};

}  // namespace UI
