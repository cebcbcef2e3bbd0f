#pragma once
// A reel's motion phase.
namespace Tavrin::MiniGames::Slots::Data {

enum class ReelState : int {
  Idle = 0,
  Accelerate = 1,
  Motion = 2,
  Stopping = 3,
};

}  // namespace Tavrin::MiniGames::Slots::Data
