#pragma once
// The kinds of slot notices; no notice view has Nope.
namespace Tavrin::MiniGames::Slots::Data {

enum class SlotNotificationType : int {
  Nope = 0,
  BonusGameStart = 1,
  BonusGameCompleted = 2,
  FreeSpinStart = 3,
  FreeSpinCompleted = 4,
  RateNotification = 5,
};

}  // namespace Tavrin::MiniGames::Slots::Data
