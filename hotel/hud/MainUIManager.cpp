/*
 * Connects the HUD buttons to the window manager and the signal bus. Start adds the click
 * handlers, subscribes to location and inspection signals, reads the stored notice flag and opens
 * a queued window. Clicks pass the _active check before they reach Open or toggle upgrade mode.
 * Location switches also drive the new hotel notice, using the rooms holder and the data storage.
 * Managers are looked up through references, and most uses do nothing when the manager is absent.
 */
#include "hotel/hud/MainUIManager.h"

#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorageKeys.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/engine/loop/Engine.h"

namespace UI {

using GameCore::UI::WindowSystem::WindowArgs;
using GameCore::UI::WindowSystem::WindowsList;

std::string MainUIManager::WindowOnStart;

namespace {

// The initializer runs during static initialization, which registers the reset hook without any
// call from elsewhere. The value true only gives the constant something to hold.
const bool kWindowOnStartResets = [] {
  engine::Engine::AddResetHook([] { MainUIManager::WindowOnStart.clear(); });
  return true;
}();

}  // namespace

// A button that is not assigned is skipped, so a scene may leave some out.
void MainUIManager::Wire(const engine::Ref<engine::ui::Button>& button, engine::Action<> handler) {
  if (engine::ui::Button* b = button.get()) b->onClick().AddListener(std::move(handler));
}

void MainUIManager::Start() {
  Wire(upgradeModeButton, engine::Bind<&MainUIManager::OnUpgradeClicked>(this));
  Wire(shopButton, engine::Bind<&MainUIManager::OnShopClicked>(this));
  Wire(settingsButton, engine::Bind<&MainUIManager::OnSettingsClicked>(this));
  Wire(collectionButton, engine::Bind<&MainUIManager::OnCollectionClicked>(this));
  Wire(spinButton, engine::Bind<&MainUIManager::OnSpinlicked>(this));
  Wire(dailyRewardButton, engine::Bind<&MainUIManager::OnDailyRewardClick>(this));
  Wire(inviteButton, engine::Bind<&MainUIManager::OnInviteButtonClicked>(this));
  Wire(heartsInfoButton, engine::Bind<&MainUIManager::OnHeartsInfoClicked>(this));
  Wire(jewelsPurchaseButton, engine::Bind<&MainUIManager::OnJewelsPurchaseClicked>(this));
  Wire(cardGameButton, engine::Bind<&MainUIManager::OnCardGameClicked>(this));
  Wire(flirtGameButton, engine::Bind<&MainUIManager::OnFlirtGameClicked>(this));
  Wire(slotSelectButton, engine::Bind<&MainUIManager::OnSlotSelectButtonClicked>(this));

  GameCore::ISignalSystem* bus = _signalSystem.Value();
  _subscriptions.Subscribe<SwitchLocationSignal>(bus, engine::Bind<&MainUIManager::OnSwitchLocation>(this));
  _subscriptions.Subscribe<Windows::InspectionSignal>(bus, engine::Bind<&MainUIManager::OnInspection>(this));
  // Without a stored value the flag keeps its default of false, and the notice can still appear.
  if (Managers::DataStorage* storage = _dataStorage.Value();
      storage && storage->ContainsKey(Managers::DataStorageKeys::WasNewHotelWindowShown))
    storage->ReadData(Managers::DataStorageKeys::WasNewHotelWindowShown, _wasNewHotelWindowShown);
  if (!WindowOnStart.empty()) {
    // The key moves to a local that outlives the Open call, which gets a raw pointer into it. The
    // static is cleared explicitly because a moved-from string has no guaranteed content, and
    // before opening, so the key is used once.
    const std::string key = std::move(WindowOnStart);
    WindowOnStart.clear();
    Open(key.c_str());
  }
}

void MainUIManager::OnDestroy() {
  for (const auto& button : {upgradeModeButton, shopButton, settingsButton, collectionButton, spinButton,
                             dailyRewardButton, inviteButton, heartsInfoButton, jewelsPurchaseButton, cardGameButton,
                             flirtGameButton, slotSelectButton})
    if (engine::ui::Button* b = button.get()) b->onClick().RemoveAllListeners();
  _subscriptions.Clear();
}

// Without a window manager the request is dropped, not queued.
void MainUIManager::Open(const char* windowKey, WindowArgs args) {
  if (GameCore::UI::WindowSystem::IWindowManager* windows = _windowManager.Value())
    windows->Open(windowKey, std::move(args));
}

void MainUIManager::OnUpgradeClicked() {
  if (!_active) return;
  _upgradeMode = !_upgradeMode;
  // Passes the opposite of the mode: turning upgrade mode on disables the listed buttons, turning
  // it off enables them. The upgrade button is not among them, so the player can always press it
  // to leave the mode.
  InteractableBtnOnUpgrade(!_upgradeMode);
  if (engine::ui::Image* image = upgradeModeButtonImage.get())
    image->SetSprite(_upgradeMode ? upgradeModeOnIcon.get() : upgradeModeOffIcon.get());
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    Signals::UpgradeModeSignal signal;
    signal.UpgradeMode = _upgradeMode;
    // Fired last, so handlers that ask UpgradeMode() already see the new state, with the buttons
    // and icon updated. Without a bus the HUD still toggles, but nobody is told.
    bus->Fire(signal);
  }
}

void MainUIManager::OnShopClicked() {
  if (_active) Open(WindowsList::ShopWindow);
}

void MainUIManager::OnSettingsClicked() {
  if (_active) Open(WindowsList::SettingsWindow);
}

void MainUIManager::OnCollectionClicked() {
  if (_active) Open(WindowsList::Collection);
}

void MainUIManager::OnSpinlicked() {
  if (_active) Open(WindowsList::WheelWindow);
}

void MainUIManager::OnDailyRewardClick() {
  if (_active) Open(WindowsList::DailyRewardWindow);
}

void MainUIManager::OnInviteButtonClicked() {
  if (_active) Open(WindowsList::InviteFriendWindow);
}

void MainUIManager::OnHeartsInfoClicked() {
  if (_active) Open(WindowsList::HeartsInfoWindow);
}

void MainUIManager::OnJewelsPurchaseClicked() {
  // Shares the shop window with OnShopClicked, which passes no arguments; here the tab index
  // travels as the window argument.
  if (_active) Open(WindowsList::ShopWindow, WindowArgs{inappTabIndex});
}

void MainUIManager::OnCardGameClicked() {
  if (_active) Open(WindowsList::CardGameWindow);
}

void MainUIManager::OnFlirtGameClicked() {
  if (_active) Open(WindowsList::QuizGameWindow);
}

void MainUIManager::OnSlotSelectButtonClicked() {
  if (_active) Open(WindowsList::SlotSelectWindow);
}

// Affects only whether these buttons can be pressed; the _active check in the click handlers is
// separate.
void MainUIManager::InteractableBtnOnUpgrade(bool interactable) {
  for (const auto& button : {flirtGameButton, cardGameButton, shopButton, settingsButton, collectionButton})
    if (engine::ui::Button* b = button.get()) b->SetInteractable(interactable);
}

void MainUIManager::OnInspection(const Windows::InspectionSignal& signal) { _active = !signal.Started; }

// Handles both halves of a switch. With Close set, the buttons stop responding and an open notice
// is closed; without it, the buttons respond again and the notice may be considered.
void MainUIManager::OnSwitchLocation(const SwitchLocationSignal& signal) {
  _active = !signal.Close;
  if (signal.Close || _wasNewHotelWindowShown) {
    DeactivateSecondLocationWindow();
    return;
  }
  // No rooms holder: no room counts as opened.
  Gameplay::Locations::Rooms::RoomsHolder* holder = _roomsHolder.Value();
  // The first argument steps by nine per location: location 0 gives 1, location 1 gives 10,
  // location 2 gives 19.
  const bool opened = holder && holder->CheckForOpenedRoom(signal.Location * 9 + 1, 9);
  // Set and stored before the result of the room check is used, so later finished switches take
  // the early return above.
  _wasNewHotelWindowShown = true;
  if (Managers::DataStorage* storage = _dataStorage.Value())
    storage->PutData(Managers::DataStorageKeys::WasNewHotelWindowShown, serial::ObjectRef(true));
  if (!opened) ActivateSecondLocationWindow();
}

void MainUIManager::ActivateSecondLocationWindow() { Open(WindowsList::NewHotelWindow); }

void MainUIManager::DeactivateSecondLocationWindow() {
  GameCore::UI::WindowSystem::IWindowManager* windows = _windowManager.Value();
  // Close is requested only for a notice that is open, since this also runs on switches where none
  // was shown.
  if (windows && windows->IsOpen(WindowsList::NewHotelWindow)) windows->Close(WindowsList::NewHotelWindow);
}

}  // namespace UI
