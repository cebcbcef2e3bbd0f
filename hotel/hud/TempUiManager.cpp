/*
 * Gives a small panel of buttons direct access to signals and windows. Start attaches the click
 * handlers and OnDestroy removes them. The upgrade and reset buttons fire signals on the bus,
 * while the shop and collection buttons share OpenWindow. Save has no button here and goes
 * straight to the save system.
 */
#include "hotel/hud/TempUiManager.h"

#include "framework/registry/ManagersHolder.h"
#include "framework/save/ISaveSystem.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/ui/window/WindowsList.h"

namespace UI {

using GameCore::UI::WindowSystem::WindowsList;

void TempUiManager::Start() {
  _signalSystem.Value();
  if (engine::ui::Button* b = upgradeModeButton.get())
    b->onClick().AddListener(engine::Bind<&TempUiManager::OnUpgradeMode>(this));
  if (engine::ui::Button* b = resetButton.get()) b->onClick().AddListener(engine::Bind<&TempUiManager::OnReset>(this));
  // The click carries no argument, so a lambda supplies the window key; it is owned by this object
  // because it captures it.
  if (engine::ui::Button* b = shopButton.get())
    b->onClick().AddListener(engine::Action<>::Owned(this, [this] { OpenWindow(WindowsList::ShopWindow); }));
  if (engine::ui::Button* b = collectionButton.get())
    b->onClick().AddListener(engine::Action<>::Owned(this, [this] { OpenWindow(WindowsList::Collection); }));
}

void TempUiManager::OnDestroy() {
  for (const auto& button : {upgradeModeButton, resetButton, shopButton, collectionButton})
    if (engine::ui::Button* b = button.get()) b->onClick().RemoveAllListeners();
}

// The flag and icon change even without a bus; the signal carries the state after the toggle.
void TempUiManager::OnUpgradeMode() {
  _upgradeMode = !_upgradeMode;
  if (engine::ui::Image* image = upgradeModeButtonImage.get())
    image->SetSprite(_upgradeMode ? upgradeModeOnIcon.get() : upgradeModeOffIcon.get());
  if (GameCore::SignalSystem* bus = _signalSystem.Value()) {
    Signals::UpgradeModeSignal signal;
    signal.UpgradeMode = _upgradeMode;
    bus->Fire(signal);
  }
}

void TempUiManager::OnReset() {
  if (GameCore::SignalSystem* bus = _signalSystem.Value()) bus->Fire(Signals::ResetSignal());
}

void TempUiManager::OpenWindow(const char* windowKey) {
  if (GameCore::UI::WindowSystem::IWindowManager* windows = _windowManager.Value()) windows->Open(windowKey, {});
}

void TempUiManager::Save() {
  // The lookup fills this pointer, which is used only when a manager was found.
  Managers::SaveSystem::ISaveSystem* saveSystem = nullptr;
  if (GameCore::ManagersHolder::TryGetManager(saveSystem)) saveSystem->Save();
}

}  // namespace UI
