#pragma once
// The locks of a game window's girl cards. A card opened once (its condition
// found true when the window was set up, or bought) stays open for good: the
// flag StorageKey + id is stored true. A locked card carries an overlay, and a
// click on it opens "UnlockGirlInfoPopUp", which sells it for crystals.
#include <memory>
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "minigames/locks/CardLocker.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Resources.h"

namespace GameCore {
class ISignalSystem;
}
namespace GameCore::UI::WindowSystem {
class IWindowManager;
}
namespace Managers {
class DataStorage;
}

namespace UI::Windows::MiniGames {

class CardLockersManager : public engine::Behaviour {
 public:
  // The lock overlay (set in the window's layout).
  engine::Ref<const engine::Prefab> border;

  // "QuizGame" or "CardGame"; set before the locks are added.
  const std::string& StorageKey() const { return _storageKey; }
  void SetStorageKey(std::string key) { _storageKey = std::move(key); }

  void AddCardLocker(std::shared_ptr<CardLocker> locker);
  // True when the card is locked and the click was taken over (the popup opened).
  bool OnCardSelected(int id);

  // The lockers shown as locked when they were added.
  const std::vector<std::shared_ptr<CardLocker>>& CardLockers() const { return _cardLockers; }

 private:
  std::string KeyOf(const CardLocker& locker) const { return _storageKey + std::to_string(locker.Id()); }
  void Unlock(const std::shared_ptr<CardLocker>& locker);

  std::string _storageKey;
  std::vector<std::shared_ptr<CardLocker>> _cardLockers;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowManager;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
};

}  // namespace UI::Windows::MiniGames
