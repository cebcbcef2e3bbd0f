/*
 * Turns a timer, a purchase signal and application events into SaveNow calls. _isSaved links the
 * closing events, so a quit followed by destruction saves once.
 */
#include "framework/save/SaveManager.h"

#include "framework/signals/catalogue/Signals.h"

namespace Managers {

void SaveManager::Start() {
  _subscriptions.Subscribe<Signals::InAppPurchasedSignal>(_signalSystem.Value(),
                                                          engine::Bind<&SaveManager::SaveNow>(this));
  StartCoroutine(AutoSave());
}

engine::Routine SaveManager::AutoSave() {
  for (;;) {
    co_await engine::WaitForSeconds(UpdateTime);
    SaveNow();
  }
}

void SaveManager::SaveNow() {
  // With no save system registered, the request is simply skipped.
  if (SaveSystem::ISaveSystem* saveSystem = _saveSystem.Value()) saveSystem->Save();
}

void SaveManager::OnApplicationPause(bool paused) {
  if (paused) {
    SaveNow();
    _isSaved = true;
  } else {
    // State can change again after resuming, so a later quit has to save anew.
    _isSaved = false;
  }
}

void SaveManager::OnApplicationQuit() {
  if (!_isSaved) SaveNow();
  _isSaved = true;
}

void SaveManager::OnDestroy() {
  // Unsubscribed first, so that no signal reaches a manager being torn down.
  _subscriptions.Clear();
  if (!_isSaved) SaveNow();
  _isSaved = true;
}

}  // namespace Managers
