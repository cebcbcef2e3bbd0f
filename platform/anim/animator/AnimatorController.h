#pragma once
// The state machine an Animator runs, built in code by the scene that uses
// it: parameters (floats, ints, bools, triggers), and layers of named states
// with a length in seconds, transitions guarded by conditions on the
// parameters and optionally by an exit time, and behaviours.
//
//   auto controller = std::make_shared<AnimatorController>("Shutters");
//   controller->AddParameter("Open", AnimatorControllerParameterType::Trigger);
//   auto& layer = controller->layer(0);
//   layer.AddState("Closed", 1.0f);
//   layer.AddState("Opening", 0.5f).AddTransition("Opened").SetExitTime(1);
//   layer.state("Closed")->AddTransition("Opening").AddCondition(AnimatorConditionMode::If, 0, "Open");
//
// Transitions switch at once (no blending). The first state added to a
// layer is its default state unless another is named.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator/StateMachineBehaviour.h"
#include "platform/engine/objects/Object.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

class AnimatorStateTransition {
 public:
  explicit AnimatorStateTransition(std::string destination) : destination_(std::move(destination)) {}

  const std::string& destination() const { return destination_; }
  AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter);
  // The transition waits until the state's normalised time reaches `exitTime`.
  AnimatorStateTransition& SetExitTime(float exitTime);
  const std::vector<AnimatorCondition>& conditions() const { return conditions_; }
  bool hasExitTime() const { return hasExitTime_; }
  float exitTime() const { return exitTime_; }

 private:
  std::string destination_;
  std::vector<AnimatorCondition> conditions_;
  bool hasExitTime_ = false;
  float exitTime_ = 1;
};

class AnimatorState {
 public:
  using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

  AnimatorState(std::string name, float length, bool loop) : name_(std::move(name)), length_(length), loop_(loop) {}

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  float speed() const { return speed_; }
  AnimatorState& SetSpeed(float speed) { speed_ = speed; return *this; }

  AnimatorStateTransition& AddTransition(std::string destination);
  const std::deque<AnimatorStateTransition>& transitions() const { return transitions_; }

  // Adds a behaviour; the returned prototype is copied into every animator.
  template <class T>
  T& AddBehaviour() {
    auto prototype = std::make_shared<T>();
    T& ref = *prototype;
    factories_.push_back([prototype] { return std::unique_ptr<StateMachineBehaviour>(new T(*prototype)); });
    return ref;
  }
  const std::vector<BehaviourFactory>& behaviourFactories() const { return factories_; }

 private:
  std::string name_;
  float length_;
  bool loop_;
  float speed_ = 1;
  std::deque<AnimatorStateTransition> transitions_;
  std::vector<BehaviourFactory> factories_;
};

class AnimatorControllerLayer {
 public:
  explicit AnimatorControllerLayer(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  AnimatorState& AddState(std::string name, float length = 1, bool loop = false);
  AnimatorState* state(const std::string& name);
  const AnimatorState* state(const std::string& name) const;
  const std::deque<AnimatorState>& states() const { return states_; }
  // Transitions taken from whatever state plays, checked first.
  AnimatorStateTransition& AddAnyStateTransition(std::string destination);
  const std::deque<AnimatorStateTransition>& anyStateTransitions() const { return anyState_; }
  const std::string& defaultState() const { return defaultState_; }
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

 private:
  std::string name_;
  std::deque<AnimatorState> states_;
  std::deque<AnimatorStateTransition> anyState_;
  std::string defaultState_;
};

class AnimatorController : public Object {
 public:
  // A controller with one layer, "Base Layer".
  explicit AnimatorController(std::string name = "AnimatorController");

  AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
  const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }

  AnimatorControllerLayer& AddLayer(std::string name);
  AnimatorControllerLayer& layer(int index) { return layers_.at(index); }
  const AnimatorControllerLayer& layer(int index) const { return layers_.at(index); }
  int layerCount() const { return static_cast<int>(layers_.size()); }

 private:
  std::vector<AnimatorControllerParameter> parameters_;
  std::deque<AnimatorControllerLayer> layers_;
};

}  // namespace engine
