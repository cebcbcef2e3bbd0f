#pragma once
// The state-side partner of WaitAnimatorStateTask: entering a state whose
// name is the one waited for runs the task's waiting callback.
#include "platform/anim/animator/StateMachineBehaviour.h"

namespace Tavrin::Common::Controllers::Data {

class WaitAnimatorStateBehaviour : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace Tavrin::Common::Controllers::Data
