/*
 * Creates a node that waits for an animator signal and links it to the animator's SendSignal
 * behaviours of that name.
 */
#include "framework/ai/behaviourtree/Bt.h"

#include "framework/ai/behaviourtree/SendSignal.h"
#include "platform/anim/animator/Animator.h"
#include "platform/engine/core/Log.h"

namespace GameCore::AI::BehaviourTree {

std::shared_ptr<BehaviourTree::WaitForAnimatorSignal> Bt::WaitForAnimatorSignal(engine::Animator* animator, std::string name,
                                                                 const std::string& state, int layer) {
  auto node = std::make_shared<BehaviourTree::WaitForAnimatorSignal>(name);
  // The state is only checked for existence; the signal is matched by name. The node is returned
  // even when the check fails.
  if (animator && animator->HasState(layer, engine::Animator::StringToHash(state)))
    SendSignal::Register(*animator, name, node);
  else
    engine::Log::Error("The animator does not have state: " + state);
  return node;
}

}  // namespace GameCore::AI::BehaviourTree
