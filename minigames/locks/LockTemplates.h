#pragma once
// The templates of the girl-card locks: the lock overlay put on a locked
// card ("Prefabs/UI/MiniGames/CardLock") and the popup "UnlockGirlInfoPopUp".
namespace UI::Windows::MiniGames {

class LockTemplates {
 public:
  static constexpr const char* CardLockPath = "Prefabs/UI/MiniGames/CardLock";

  static void Register();
};

}  // namespace UI::Windows::MiniGames
