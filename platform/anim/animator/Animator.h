#pragma once
// Runs an AnimatorController on a scene object: per layer one current state
// whose time advances with the frames (scaled time, times `speed`), and
// transitions taken when their conditions on the parameters hold (at most one
// per layer and frame; a trigger that allowed a transition is used up).
// State-machine behaviours hear each layer entering, staying in and leaving
// its states. A disabled or inactive animator does not advance.
//
// A new controller enters each layer's default state on the next update;
// Play switches state on the next update too.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator/AnimatorController.h"
#include "platform/anim/animator/AnimatorStateInfo.h"
#include "platform/anim/animator/StateMachineBehaviour.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
 public:
  // The id of a parameter or state name (a CRC-32 of its text).
  static int StringToHash(std::string_view name);

  void SetController(std::shared_ptr<AnimatorController> controller);
  const AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  bool isInitialized() const { return controller_ != nullptr; }

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;

  // Switches to a state (by name, or by short or full-path hash) on the next
  // update; layer -1 is the first layer that has it. Without a normalised
  // time, a state that already plays goes on and another starts at 0.
  void Play(const std::string& stateName, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());
  void Play(int stateNameHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());

  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layerIndex) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
  // The name of the layer's current state (empty before the first update).
  std::string GetCurrentStateName(int layerIndex) const;
  // Whether the layer has a state of that short-name or full-path hash.
  bool HasState(int layerIndex, int stateId) const;

  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (const auto& layer : layers_)
      for (const auto& state : layer.states)
        for (const auto& b : state.behaviours)
          if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetBehaviour() const {
    auto all = GetBehaviours<T>();
    return all.empty() ? nullptr : all.front();
  }

 protected:
  void Update() override;

 private:
  struct Parameter {
    std::string name;
    int hash = 0;
    AnimatorControllerParameterType type;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;
  };
  struct StateRuntime {
    const AnimatorState* state = nullptr;
    int fullPathHash = 0;
    int shortNameHash = 0;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  };
  struct LayerRuntime {
    std::string name;
    std::vector<StateRuntime> states;
    int current = -1;
    float time = 0;
    int pendingPlay = -1;
    float pendingTime = 0;
  };

  Parameter* FindParameter(int id, AnimatorControllerParameterType type);
  const Parameter* FindParameter(int id, AnimatorControllerParameterType type) const;
  int FindState(const LayerRuntime& layer, int hash) const;
  bool ConditionsHold(const AnimatorStateTransition& transition, float normalizedTime) const;
  void UseTriggers(const AnimatorStateTransition& transition);
  AnimatorStateInfo StateInfo(const LayerRuntime& layer) const;
  void Enter(int layerIndex, int state, float time);
  void Exit(int layerIndex);
  void UpdateLayer(int layerIndex, float delta);

  std::shared_ptr<AnimatorController> controller_;
  std::vector<Parameter> parameters_;
  std::vector<LayerRuntime> layers_;
  float speed_ = 1;
  int generation_ = 0;  // bumped by every new controller
};

}  // namespace engine
