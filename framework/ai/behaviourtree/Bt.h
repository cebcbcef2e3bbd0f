/*
 * Creates each kind of node through make_shared, which the nodes need in order to hand out
 * pointers to themselves while a tree is being nested. The calls only build; callbacks run and
 * waits begin when the tree is ticked. Callbacks are stored in the nodes, so whatever they capture
 * by reference must outlive the tree.
 */
#pragma once
// The factory of behaviour-tree nodes.
//
//   auto tree = Bt::Root()->OpenBranch(
//       Bt::Call([&] { Open(); }, "Open"),
//       Bt::Wait(0.5f),
//       Bt::If([&] { return ready; })->OpenBranch(Bt::Log("ready")));
//   tree->Tick();  // once per frame
//
// The name arguments give the debug texts of the nodes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ai/behaviourtree/BehTreeNode.h"

namespace GameCore::AI::BehaviourTree {

struct Bt {
  static std::shared_ptr<RootNode> Root() { return std::make_shared<RootNode>(); }
  static std::shared_ptr<SequenceNode> Sequence() { return std::make_shared<SequenceNode>(); }
  static std::shared_ptr<SelectorNode> Selector() { return std::make_shared<SelectorNode>(); }
  // Kept apart from Call because a lambda returning BtSteps also fits a std::function<void()>,
  // which would make the ActionNode constructors ambiguous. Given to Call, such a lambda would
  // create its coroutine and drop it before the first step. The factory is called once per run, so
  // each run starts from the beginning.
  static std::shared_ptr<ActionNode> RunSteps(std::function<BtSteps()> factory, std::string name = {}) {
    return std::make_shared<ActionNode>(std::move(factory), std::move(name));
  }
  static std::shared_ptr<ActionNode> Call(std::function<void()> action, std::string name = {}) {
    return std::make_shared<ActionNode>(std::move(action), std::move(name));
  }
  // Guards a whole block and is asked on entry only; use Condition for a check without children.
  static std::shared_ptr<ConditionalBranchNode> If(std::function<bool()> condition, std::string name = {}) {
    return std::make_shared<ConditionalBranchNode>(std::move(condition), std::move(name));
  }
  // Reports Failure when the condition ends the loop, so inside a sequence it fails the sequence,
  // whereas a root or block simply moves on.
  static std::shared_ptr<WhileNode> While(std::function<bool()> condition, std::string name = {}) {
    return std::make_shared<WhileNode>(std::move(condition), std::move(name));
  }
  static std::shared_ptr<ConditionNode> Condition(std::function<bool()> condition, std::string name = {}) {
    return std::make_shared<ConditionNode>(std::move(condition), std::move(name));
  }
  // Counts whole passes over the children, not ticks; 0 or less skips them and succeeds.
  static std::shared_ptr<RepeatNode> Repeat(int count) { return std::make_shared<RepeatNode>(count); }
  // Scaled game time.
  static std::shared_ptr<WaitNode> Wait(float seconds) { return std::make_shared<WaitNode>(seconds); }
  // With `set` false the node resets the trigger instead of setting it.
  static std::shared_ptr<TriggerNode> Trigger(engine::Animator* animator, std::string name, bool set = true) {
    return std::make_shared<TriggerNode>(animator, std::move(name), set);
  }
  // The return type is qualified because inside Bt the plain name means this function, not the
  // node class.
  static std::shared_ptr<BehaviourTree::WaitForAnimatorState> WaitForAnimatorState(engine::Animator* animator, std::string name,
                                                                     int layer = 0) {
    return std::make_shared<BehaviourTree::WaitForAnimatorState>(animator, std::move(name), layer);
  }
  static std::shared_ptr<SetBoolNode> SetBool(engine::Animator* animator, std::string name, bool value) {
    return std::make_shared<SetBoolNode>(animator, std::move(name), value);
  }
  static std::shared_ptr<SetActiveNode> SetActive(engine::GameObject* gameObject, bool active) {
    return std::make_shared<SetActiveNode>(gameObject, active);
  }
  // Keep the returned node in a tree or a pointer: the signal's sender holds it only weakly, so it
  // gets no signal once released.
  static std::shared_ptr<BehaviourTree::WaitForAnimatorSignal> WaitForAnimatorSignal(engine::Animator* animator, std::string name,
                                                                      const std::string& state, int layer = 0);
  static std::shared_ptr<TerminateNode> Terminate() { return std::make_shared<TerminateNode>(); }
  static std::shared_ptr<LogNode> Log(std::string msg) { return std::make_shared<LogNode>(std::move(msg)); }
  // Weights belong to the children by position: {3, 1} picks the first child three times as often
  // as the second. Children beyond the list weigh 1.
  static std::shared_ptr<RandomSequenceNode> RandomSequence(std::vector<int> weights = {}) {
    return std::make_shared<RandomSequenceNode>(std::move(weights));
  }
};

}  // namespace GameCore::AI::BehaviourTree
