/*
 * Runs a state machine per layer from a controller's description. SetController copies parameters
 * and builds the runtime states; Play and the parameter setters only record requests, which Update
 * acts on layer by layer. A layer update either performs a pending Play, takes one transition, or
 * reports progress to the current state's behaviours. Those callbacks may call SetController,
 * which rebuilds the layers, so the code compares generation_ after each callback and returns
 * before touching old data.
 */
#include "platform/anim/animator/Animator.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"

namespace engine {
namespace {

// Builds the lookup table of the standard reflected CRC-32, one entry per byte value, at compile
// time.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> CrcTable = MakeCrcTable();

}  // namespace

// Standard CRC-32 over the bytes of the name, so it is case-sensitive. The text "123456789" gives
// 0xCBF43926, which is negative once cast to int; a negative hash is therefore a normal value and
// not an error mark.
int Animator::StringToHash(std::string_view name) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : name) crc = CrcTable[(crc ^ c) & 0xFF] ^ (crc >> 8);
  return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

// Everything from the previous controller is discarded, including parameter values and current
// states, without calling OnStateExit. Null leaves the animator idle.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  // Tells any update further up the call stack that its layer references are about to become
  // invalid.
  ++generation_;
  parameters_.clear();
  layers_.clear();
  if (!controller_) return;
  for (const AnimatorControllerParameter& p : controller_->parameters()) {
    Parameter parameter;
    parameter.name = p.name;
    parameter.hash = StringToHash(p.name);
    parameter.type = p.type;
    parameter.floatValue = p.defaultFloat;
    parameter.intValue = p.defaultInt;
    // Only Bool parameters take the default; a trigger shares this field and has to start unset.
    parameter.boolValue = p.type == AnimatorControllerParameterType::Bool && p.defaultBool;
    parameters_.push_back(std::move(parameter));
  }
  for (int i = 0; i < controller_->layerCount(); ++i) {
    const AnimatorControllerLayer& source = controller_->layer(i);
    LayerRuntime layer;
    layer.name = source.name();
    for (const AnimatorState& state : source.states()) {
      StateRuntime runtime;
      // Points into the controller, which controller_ keeps alive. The controller's states must
      // not be moved or removed while it is in use here.
      runtime.state = &state;
      runtime.fullPathHash = StringToHash(source.name() + "." + state.name());
      runtime.shortNameHash = StringToHash(state.name());
      // The factories are called for this animator, once per state, when the controller is set.
      for (const auto& factory : state.behaviourFactories()) runtime.behaviours.push_back(factory());
      layer.states.push_back(std::move(runtime));
    }
    // The default state is entered on the first update.
    if (const AnimatorState* initial = source.state(source.defaultState())) layer.pendingPlay = FindState(layer, StringToHash(initial->name()));
    layers_.push_back(std::move(layer));
  }
}

Animator::Parameter* Animator::FindParameter(int id, AnimatorControllerParameterType type) {
  return const_cast<Parameter*>(static_cast<const Animator*>(this)->FindParameter(id, type));
}

// Looks for a match of both hash and type first. The second pass serves only to tell a wrong type
// from an unknown id in the warning. Setters ignore a null result and getters return false or 0.
const Animator::Parameter* Animator::FindParameter(int id, AnimatorControllerParameterType type) const {
  if (!controller_) {
    Log::Warning("Animator is not playing an AnimatorController");
    return nullptr;
  }
  for (const Parameter& p : parameters_)
    if (p.hash == id && p.type == type) return &p;
  for (const Parameter& p : parameters_)
    if (p.hash == id) {
      Log::Warning("Parameter '" + p.name + "' is not of the requested type.");
      return nullptr;
    }
  Log::Warning("Parameter '" + std::to_string(id) + "' does not exist.");
  return nullptr;
}

void Animator::SetTrigger(int id) {
  if (Parameter* p = FindParameter(id, AnimatorControllerParameterType::Trigger)) p->boolValue = true;
}
void Animator::ResetTrigger(int id) {
  if (Parameter* p = FindParameter(id, AnimatorControllerParameterType::Trigger)) p->boolValue = false;
}
void Animator::SetBool(int id, bool value) {
  if (Parameter* p = FindParameter(id, AnimatorControllerParameterType::Bool)) p->boolValue = value;
}
bool Animator::GetBool(int id) const {
  const Parameter* p = FindParameter(id, AnimatorControllerParameterType::Bool);
  return p && p->boolValue;
}
void Animator::SetFloat(int id, float value) {
  if (Parameter* p = FindParameter(id, AnimatorControllerParameterType::Float)) p->floatValue = value;
}
float Animator::GetFloat(int id) const {
  const Parameter* p = FindParameter(id, AnimatorControllerParameterType::Float);
  return p ? p->floatValue : 0;
}
void Animator::SetInteger(int id, int value) {
  if (Parameter* p = FindParameter(id, AnimatorControllerParameterType::Int)) p->intValue = value;
}
int Animator::GetInteger(int id) const {
  const Parameter* p = FindParameter(id, AnimatorControllerParameterType::Int);
  return p ? p->intValue : 0;
}

// Accepts the short name or the full path, so both "Run" and "Base.Run" find the state Run in
// layer Base. The first match wins.
int Animator::FindState(const LayerRuntime& layer, int hash) const {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].shortNameHash == hash || layer.states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  Play(StringToHash(stateName), layer, normalizedTime);
}

// A negative layer means the first layer that has the state, and only that one. The request waits
// for the next update, and a later Play on the same layer before then overwrites it.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  for (int i = 0; i < layerCount(); ++i) {
    if (layer >= 0 && i != layer) continue;
    const int state = FindState(layers_[i], stateNameHash);
    if (state < 0) continue;
    layers_[i].pendingPlay = state;
    layers_[i].pendingTime = normalizedTime;
    return;
  }
  Log::Warning("Animator.Play: State could not be found");
}

std::string Animator::GetLayerName(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return {};
  return layers_[layerIndex].name;
}

AnimatorStateInfo Animator::StateInfo(const LayerRuntime& layer) const {
  AnimatorStateInfo info;
  if (layer.current < 0) return info;
  const StateRuntime& runtime = layer.states[layer.current];
  info.fullPathHash = runtime.fullPathHash;
  info.shortNameHash = runtime.shortNameHash;
  info.length = runtime.state->length();
  info.speed = runtime.state->speed();
  info.loop = runtime.state->loop();
  // Not wrapped for loops: 3 seconds into a 2 second state gives 1.5. A state without length
  // counts as finished at 1, which also avoids a division by zero.
  info.normalizedTime = info.length > 0 ? layer.time / info.length : 1;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return {};
  return StateInfo(layers_[layerIndex]);
}

std::string Animator::GetCurrentStateName(int layerIndex) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return {};
  const LayerRuntime& layer = layers_[layerIndex];
  return layer.current < 0 ? std::string() : layer.states[layer.current].state->name();
}

bool Animator::HasState(int layerIndex, int stateId) const {
  if (layerIndex < 0 || layerIndex >= layerCount()) return false;
  return FindState(layers_[layerIndex], stateId) >= 0;
}

// All conditions must hold, together with the exit time if there is one. Since the normalized time
// keeps growing, an exit time of 0.75 stays satisfied on every later update, not just when it is
// crossed.
bool Animator::ConditionsHold(const AnimatorStateTransition& transition, float normalizedTime) const {
  if (transition.hasExitTime() && normalizedTime < transition.exitTime()) return false;
  // With neither an exit time nor a condition there is nothing to fire on, so the transition is
  // never taken.
  if (!transition.hasExitTime() && transition.conditions().empty()) return false;
  for (const AnimatorCondition& c : transition.conditions()) {
    const int hash = StringToHash(c.parameter);
    const Parameter* p = nullptr;
    for (const Parameter& candidate : parameters_)
      if (candidate.hash == hash) p = &candidate;
    // A condition on an unknown parameter blocks the transition without a warning.
    if (!p) return false;
    const bool isInt = p->type == AnimatorControllerParameterType::Int;
    const float number = isInt ? static_cast<float>(p->intValue) : p->floatValue;
    switch (c.mode) {
      // Bool and Trigger parameters both store their value here, so If and IfNot work for either.
      case AnimatorConditionMode::If: if (!p->boolValue) return false; break;
      case AnimatorConditionMode::IfNot: if (p->boolValue) return false; break;
      case AnimatorConditionMode::Greater: if (!(number > c.threshold)) return false; break;
      case AnimatorConditionMode::Less: if (!(number < c.threshold)) return false; break;
      case AnimatorConditionMode::Equals: if (number != c.threshold) return false; break;
      case AnimatorConditionMode::NotEqual: if (number == c.threshold) return false; break;
    }
  }
  return true;
}

// Clears the triggers named by the transition that was taken, so each one fires once. Bool
// parameters keep their value.
void Animator::UseTriggers(const AnimatorStateTransition& transition) {
  for (const AnimatorCondition& c : transition.conditions()) {
    const int hash = StringToHash(c.parameter);
    for (Parameter& p : parameters_)
      if (p.hash == hash && p.type == AnimatorControllerParameterType::Trigger) p.boolValue = false;
  }
}

// A layer that has not entered a state yet has nothing to leave. The info is taken before the
// first callback, so all behaviours see the same final time.
void Animator::Exit(int layerIndex) {
  LayerRuntime& layer = layers_[layerIndex];
  if (layer.current < 0) return;
  const AnimatorStateInfo info = StateInfo(layer);
  const int generation = generation_;
  for (auto& b : layer.states[layer.current].behaviours) {
    b->OnStateExit(*this, info, layerIndex);
    if (generation_ != generation) return;
  }
}

void Animator::Enter(int layerIndex, int state, float time) {
  LayerRuntime& layer = layers_[layerIndex];
  // State and time are set before the callbacks, so queries made from OnStateEnter already see the
  // new state.
  layer.current = state;
  layer.time = time;
  const AnimatorStateInfo info = StateInfo(layer);
  const int generation = generation_;
  for (auto& b : layer.states[state].behaviours) {
    b->OnStateEnter(*this, info, layerIndex);
    if (generation_ != generation) return;
  }
}

void Animator::UpdateLayer(int layerIndex, float delta) {
  const int generation = generation_;
  LayerRuntime& layer = layers_[layerIndex];
  if (layer.pendingPlay >= 0) {
    const int target = layer.pendingPlay;
    const float normalized = layer.pendingTime;
    // Cleared before the callbacks run, so a Play called from OnStateExit or OnStateEnter is kept
    // for the next update instead of being wiped.
    layer.pendingPlay = -1;
    layer.pendingTime = 0;
    const float length = layer.states[target].state->length();
    // Playing the current state only moves its time, with no exit or enter callbacks. At length 2,
    // a normalized time of 0.25 sets 0.5 seconds. A time that is not finite leaves the position
    // alone here, and starts a different state at 0.
    if (target == layer.current) {
      if (std::isfinite(normalized)) layer.time = normalized * length;
      return;
    }
    Exit(layerIndex);
    if (generation_ != generation) return;
    Enter(layerIndex, target, std::isfinite(normalized) ? normalized * length : 0);
    return;
  }
  if (layer.current < 0) return;

  const AnimatorState& state = *layer.states[layer.current].state;
  layer.time += delta * state.speed();
  const float normalizedTime = StateInfo(layer).normalizedTime;

  const AnimatorStateTransition* taken = nullptr;
  // Transitions from any state are tried before the state's own, and within each list the first
  // that holds wins, so list order is priority.
  for (const auto& t : controller_->layer(layerIndex).anyStateTransitions())
    if (ConditionsHold(t, normalizedTime)) { taken = &t; break; }
  if (!taken)
    for (const auto& t : state.transitions())
      if (ConditionsHold(t, normalizedTime)) { taken = &t; break; }
  if (taken) {
    const int target = FindState(layer, StringToHash(taken->destination()));
    // If the destination is not in this layer, no trigger is used up and the current state gets
    // its normal update.
    if (target >= 0) {
      // Done before the callbacks, so a trigger set again from one of them is kept. Layers run in
      // index order, so later layers no longer see the trigger in this update.
      UseTriggers(*taken);
      Exit(layerIndex);
      if (generation_ != generation) return;
      // The new state starts at 0 and gets its first OnStateUpdate on a later update.
      Enter(layerIndex, target, 0);
      return;
    }
  }
  const AnimatorStateInfo info = StateInfo(layer);
  for (auto& b : layer.states[layer.current].behaviours) {
    b->OnStateUpdate(*this, info, layerIndex);
    if (generation_ != generation) return;
  }
}

void Animator::Update() {
  if (!controller_) return;
  // Read once, so all layers advance by the same scaled step.
  const float delta = Time::deltaTime() * speed_;
  const int generation = generation_;
  for (int i = 0; i < layerCount(); ++i) {
    UpdateLayer(i, delta);
    // A callback has swapped the controller: the new layers wait for the next Update, when their
    // default states are entered.
    if (generation_ != generation) return;
  }
}

}  // namespace engine
