/*
 * Carries signals from animation states to waiting tree nodes. Registration stores weak pointers,
 * so a discarded tree is not kept alive and its nodes are passed over. Entering the state arms the
 * signal, and later updates raise it.
 */
#include "framework/ai/behaviourtree/SendSignal.h"

#include "platform/anim/animator/Animator.h"
#include "platform/engine/core/Log.h"

namespace GameCore::AI::BehaviourTree {

void SendSignal::Register(engine::Animator& animator, const std::string& name,
                          const std::shared_ptr<WaitForAnimatorSignal>& node) {
  bool found = false;
  for (SendSignal* s : animator.GetBehaviours<SendSignal>())
    if (s->signal == name) {
      s->_listeners.push_back(node);
      found = true;
    }
  if (!found) engine::Log::Error("Signal does not exist in animator: " + name);
}

void SendSignal::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) { fired = false; }

void SendSignal::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& stateInfo, int) {
  // With `time` 0.5, updates at 0.3, 0.6 and 0.9 raise the signal only at 0.6.
  if (fired || stateInfo.normalizedTime < time) return;
  for (auto& listener : _listeners)
    if (auto node = listener.lock()) node->IsSet = true;
  fired = true;
}

void SendSignal::SetFalse() {
  for (auto& listener : _listeners)
    if (auto node = listener.lock()) node->IsSet = false;
}

}  // namespace GameCore::AI::BehaviourTree
