#pragma once
// The slot controller's state.
namespace Tavrin::MiniGames::Slots::Data {

enum class Slot5x3State : int {
  Idle = 0,
  Starting = 1,
  Spinning = 2,
  Stopping = 3,
  Winning = 4,
  Error = 5,
};

}  // namespace Tavrin::MiniGames::Slots::Data
