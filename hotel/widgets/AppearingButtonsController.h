#pragma once
// The fan-out menu: its button slides a group of HUD items away from their
// places and back (the first click slides them away), shows a background
// while the menu is open and keeps touches off the zoom controls meanwhile.
// A location switch closes the open menu and ignores clicks until it ends.
// While the menu is closed, pressing the button squeezes the stacked items'
// press effects with it.
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "hotel/hud/AppearingItem.h"
#include "hotel/hud/BubbleButton.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/events/EventSystemHandlers.h"

struct SwitchLocationSignal;

namespace UI::Buttons {

class AppearingButtonsController : public engine::Behaviour,
                                   public engine::ui::IPointerDownHandler,
                                   public engine::ui::IPointerUpHandler {
 public:
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::ui::CanvasGroup> zoomCanvasGroup;
  std::vector<engine::Ref<UI::AppearingItem>> appearingItems;

  void OnClick();
  void ShowItems();
  void OnLocationSwitch(const SwitchLocationSignal& signal);
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;

  bool isAppeared() const { return _isAppeared; }
  bool isEnabled() const { return _isEnabled; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::SignalSubscriptions _subscriptions;
  std::vector<engine::Ref<UI::BubbleButton>> _bubbleButtons;
  bool _isEnabled = true;
  bool _isAppeared = false;
  engine::Ref<engine::ui::Button> _button;
};

}  // namespace UI::Buttons
