#pragma once
// The hotel HUD: twelve buttons that open their windows by key (the jewels
// button opens the shop on inappTabIndex) or toggle upgrade mode
// (UpgradeModeSignal). In upgrade mode the flirt, card game, shop, settings
// and collection buttons cannot be pressed. No button reacts while an
// inspection runs or while the location curtains are closed (one flag:
// whichever event came last decides). A window queued by another scene in
// WindowOnStart opens once when the HUD starts, and the first finished
// location switch to a location with no room ever opened shows the notice
// "NewHotelWindow" (once per save, stored as "WasNewHotelWindowShown").
#include <string>

#include "economy/rooms/RoomsHolder.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"

struct SwitchLocationSignal;
namespace UI::Windows {
struct InspectionSignal;
}

namespace UI {

class MainUIManager : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> upgradeModeButton;
  engine::Ref<engine::ui::Image> upgradeModeButtonImage;
  engine::Ref<engine::Sprite> upgradeModeOnIcon;
  engine::Ref<engine::Sprite> upgradeModeOffIcon;
  engine::Ref<engine::ui::Button> cardGameButton;
  engine::Ref<engine::ui::Button> flirtGameButton;
  engine::Ref<engine::ui::Button> shopButton;
  engine::Ref<engine::ui::Button> settingsButton;
  engine::Ref<engine::ui::Button> collectionButton;
  engine::Ref<engine::ui::Button> spinButton;
  engine::Ref<engine::ui::Button> dailyRewardButton;
  engine::Ref<engine::ui::Button> inviteButton;
  engine::Ref<engine::ui::Button> heartsInfoButton;
  engine::Ref<engine::ui::Button> jewelsPurchaseButton;
  engine::Ref<engine::ui::Button> slotSelectButton;
  // The shop tab the jewels button opens.
  int inappTabIndex = 0;

  // A window key to open once when the HUD next starts; set by another
  // scene before it returns to the hotel. Cleared by Engine::Reset.
  static std::string WindowOnStart;

  // Whether the buttons respond, and whether upgrade mode is on.
  bool IsActive() const { return _active; }
  bool UpgradeMode() const { return _upgradeMode; }

  void OnUpgradeClicked();
  void OnShopClicked();
  void OnSettingsClicked();
  void OnCollectionClicked();
  void OnSpinlicked();
  void OnDailyRewardClick();
  void OnInviteButtonClicked();
  void OnHeartsInfoClicked();
  void OnJewelsPurchaseClicked();
  void OnCardGameClicked();
  void OnFlirtGameClicked();
  void OnSlotSelectButtonClicked();

  // The flirt, card game, shop, settings and collection buttons.
  void InteractableBtnOnUpgrade(bool interactable);
  void OnInspection(const Windows::InspectionSignal& signal);
  void OnSwitchLocation(const SwitchLocationSignal& signal);
  void ActivateSecondLocationWindow();
  void DeactivateSecondLocationWindow();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Open(const char* windowKey, GameCore::UI::WindowSystem::WindowArgs args = {});
  void Wire(const engine::Ref<engine::ui::Button>& button, engine::Action<> handler);

  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowManager;
  GameCore::GameManagerReference<Gameplay::Locations::Rooms::RoomsHolder> _roomsHolder;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  bool _upgradeMode = false;
  bool _active = true;
  bool _wasNewHotelWindowShown = false;
  GameCore::SignalSubscriptions _subscriptions;
};

}  // namespace UI
