#include "framework/save/SaveManager.h"

#include "framework/signals/catalogue/Signals.h"

namespace Managers {

void SaveManager::Start() {
  GameCore::ISignalSystem* bus = _signalSystem.Value();
  SaveSystem::ISaveSystem* saveSystem = _saveSystem.Value();
  if (bus && saveSystem) {
    bus->Subscribe<Signals::InAppPurchasedSignal>(engine::Bind<&SaveSystem::ISaveSystem::Save>(saveSystem));
    subscribed_ = saveSystem;
  }
  StartCoroutine(AutoSave());
}

engine::Routine SaveManager::AutoSave() {
  for (;;) {
    co_await engine::WaitForSeconds(UpdateTime);
    SaveNow();
  }
}

void SaveManager::SaveNow() {
  if (SaveSystem::ISaveSystem* saveSystem = _saveSystem.Value()) saveSystem->Save();
}

void SaveManager::OnApplicationPause(bool paused) {
  if (paused) {
    SaveNow();
    _isSaved = true;
  } else {
    _isSaved = false;
  }
}

void SaveManager::OnApplicationQuit() {
  if (!_isSaved) SaveNow();
  _isSaved = true;
}

void SaveManager::OnDestroy() {
  if (subscribed_)
    if (GameCore::ISignalSystem* bus = _signalSystem.Value())
      bus->Unsubscribe<Signals::InAppPurchasedSignal>(engine::Bind<&SaveSystem::ISaveSystem::Save>(subscribed_));
  if (!_isSaved) SaveNow();
  _isSaved = true;
}

}  // namespace Managers
