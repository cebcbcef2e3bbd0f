#pragma once
// An animation-state behaviour that raises a named signal once per entry into
// its state, when the state's normalised time reaches `time`; behaviour-tree
// nodes waiting for that signal are its listeners.
#include <memory>
#include <string>
#include <vector>

#include "framework/ai/behaviourtree/BehTreeNode.h"
#include "platform/anim/animator/StateMachineBehaviour.h"

namespace GameCore::AI::BehaviourTree {

class SendSignal : public engine::StateMachineBehaviour {
 public:
  std::string signal;
  float time = 0;

  // Adds `node` to every SendSignal of the animator named `name`.
  static void Register(engine::Animator& animator, const std::string& name,
                       const std::shared_ptr<WaitForAnimatorSignal>& node);

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void SetFalse();

 private:
  bool fired = false;
  std::vector<std::weak_ptr<WaitForAnimatorSignal>> _listeners;
};

}  // namespace GameCore::AI::BehaviourTree
