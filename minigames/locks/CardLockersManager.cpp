/*
 * Keeps the locked girl cards of one game window and opens them for good. Adding a locker either
 * drops it, when the card is already open, or puts an overlay on the card and lists it. A click on
 * a listed card opens the popup, whose callback leads to Unlock. The storage key must be set
 * before the first locker is added, as it is part of every stored flag.
 */
#include "minigames/locks/CardLockersManager.h"

#include <algorithm>
#include <any>
#include <exception>

#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/window/IWindowManager.h"
#include "framework/ui/window/WindowsList.h"
#include "minigames/common/UiParts.h"
#include "platform/engine/core/Log.h"

namespace UI::Windows::MiniGames {

void CardLockersManager::AddCardLocker(std::shared_ptr<CardLocker> locker) {
  if (!locker) return;
  Managers::DataStorage* storage = _dataStorage.Value();
  const std::string key = KeyOf(*locker);
  // Stays false when there is no storage, so the locker's own condition then decides.
  bool opened = false;
  if (storage) storage->ReadData(key, opened);
  if (opened) return;
  if (locker->Valid) {
    if (storage) storage->PutData(key, serial::ObjectRef(true));
    return;
  }
  if (engine::Transform* card = locker->Card())
    locker->Border = Minigames::UiParts::Create(border.get(), card);
  _cardLockers.push_back(std::move(locker));
}

bool CardLockersManager::OnCardSelected(int id) {
  const auto found = std::find_if(_cardLockers.begin(), _cardLockers.end(),
                                  [id](const std::shared_ptr<CardLocker>& locker) { return locker->Id() == id; });
  // Unlocked cards stay in the list; Valid is what lets their clicks through.
  if (found == _cardLockers.end() || (*found)->Valid) return false;
  // The callback holds the locker weakly and does nothing if it is gone.
  std::weak_ptr<CardLocker> weak = *found;
  engine::Action<> unlock = engine::Action<>::Owned(this, [this, weak] {
    if (std::shared_ptr<CardLocker> locker = weak.lock()) Unlock(locker);
  });
  if (auto* windows = _windowManager.Value())
    windows->Open(GameCore::UI::WindowSystem::WindowsList::UnlockGirlInfoPopUp,
                  {std::any((*found)->Title), std::any((*found)->Description), std::any((*found)->Price),
                   std::any(unlock)});
  return true;
}

void CardLockersManager::Unlock(const std::shared_ptr<CardLocker>& locker) {
  if (engine::GameObject* overlay = locker->Border.get()) overlay->SetActive(false);
  locker->Valid = true;
  // Stored before the signal is fired, so a listener reading the flag finds the card open.
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->PutData(KeyOf(*locker), serial::ObjectRef(true));
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    GirlUnlockedSignal signal;
    signal.Girl = locker->Id();
    signal.MiniGameName = _storageKey;
    signal.Price = locker->Price;
    bus->Fire(signal);
  }
}

}  // namespace UI::Windows::MiniGames
