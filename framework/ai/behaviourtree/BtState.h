#pragma once

namespace GameCore::AI::BehaviourTree {

enum class BtState : int {
  Failure = 0,
  Success = 1,
  Continue = 2,  // still running: tick again
  Abort = 3,     // stop the whole tree
};

}  // namespace GameCore::AI::BehaviourTree
