#pragma once
// A script attached to a state of an animator's state machine. Each animator
// has its own copy of every behaviour of its controller (copied from the
// controller's prototype), called as its layer enters, stays in and leaves
// the state.
#include "platform/anim/animator/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;

  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
  // Every frame the state stays current after the frame it was entered in.
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
};

}  // namespace engine
