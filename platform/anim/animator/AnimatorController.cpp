/*
 * Builds the state machine as plain data through chained calls: the controller holds parameters
 * and layers, layers hold states, and both layers and states hold transitions. Transitions keep
 * their destination and parameters as text that is not checked here, so they may be added before
 * the things they name. Layers, states and transitions live in deques, so references returned when
 * adding them survive later additions.
 */
#include "platform/anim/animator/AnimatorController.h"

namespace engine {

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               std::string parameter) {
  conditions_.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
  return *this;
}

AnimatorStateTransition& AnimatorStateTransition::SetExitTime(float exitTime) {
  hasExitTime_ = true;
  exitTime_ = exitTime;
  return *this;
}

AnimatorStateTransition& AnimatorState::AddTransition(std::string destination) {
  return transitions_.emplace_back(std::move(destination));
}

AnimatorState& AnimatorControllerLayer::AddState(std::string name, float length, bool loop) {
  // Must run before the move below, which may empty the name.
  if (defaultState_.empty()) defaultState_ = name;
  return states_.emplace_back(std::move(name), length, loop);
}

AnimatorState* AnimatorControllerLayer::state(const std::string& name) {
  for (AnimatorState& s : states_)
    if (s.name() == name) return &s;
  return nullptr;
}

const AnimatorState* AnimatorControllerLayer::state(const std::string& name) const {
  for (const AnimatorState& s : states_)
    if (s.name() == name) return &s;
  return nullptr;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destination) {
  return anyState_.emplace_back(std::move(destination));
}

AnimatorController::AnimatorController(std::string name) {
  SetName(std::move(name));
  layers_.emplace_back("Base Layer");
}

AnimatorControllerParameter& AnimatorController::AddParameter(std::string name,
                                                              AnimatorControllerParameterType type) {
  AnimatorControllerParameter parameter;
  parameter.name = std::move(name);
  parameter.type = type;
  parameters_.push_back(std::move(parameter));
  // Parameters sit in a vector, so this reference holds only until the next AddParameter, which
  // may reallocate.
  return parameters_.back();
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name) {
  return layers_.emplace_back(std::move(name));
}

}  // namespace engine
