/*
 * Declares the nodes, whose common contract is a Tick that reports a BtState. Branches share
 * ownership of their children and remember the running one by index; leaves run callbacks, wait,
 * or act on animators and game objects. All progress between ticks lives in the nodes themselves,
 * so a tree in progress cannot be shared by two independent runs.
 */
#pragma once
// The nodes of the behaviour tree. A tree is built with the factory Bt and
// driven by ticking its root, as a rule once per frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ai/behaviourtree/BtState.h"
#include "framework/ai/behaviourtree/BtSteps.h"
#include "platform/engine/objects/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace GameCore::AI::BehaviourTree {

// Nodes must be owned by a shared_ptr, as the factory does: OpenBranch and Do call
// shared_from_this, which throws for a node that is not.
class BehTreeNode : public std::enable_shared_from_this<BehTreeNode> {
 public:
  virtual ~BehTreeNode() = default;
  virtual BtState Tick() = 0;
  virtual std::string ToString() const { return {}; }
};

using NodePtr = std::shared_ptr<BehTreeNode>;

// Keeps the children and the index of the running one; when to advance is left to each subclass's
// Tick.
class BranchNode : public BehTreeNode {
 public:
  int ActiveChild = 0;
  std::vector<NodePtr> Children;

  // Appends the children in order and returns this node, so trees are nested calls.
  template <class... N>
  std::shared_ptr<BranchNode> OpenBranch(N... children) {
    std::vector<NodePtr> list{NodePtr(std::move(children))...};
    AddChildren(std::move(list));
    // The result is typed as BranchNode, so members of the concrete node must be reached before
    // this call or through a separate pointer.
    return std::static_pointer_cast<BranchNode>(shared_from_this());
  }
  virtual void ResetChildren();
  const std::vector<NodePtr>& AllChildren() const { return Children; }
  NodePtr GetActiveChild() const;

 protected:
  // Virtual so that a node with data per child can extend it in step with Children, as the random
  // node does with its sums.
  virtual void AddChildren(std::vector<NodePtr> children);
};

// Root, if, while and repeat: a failing child does not stop the block.
class BlockNode : public BranchNode {
 public:
  BtState Tick() override;
};

// The top of a tree. Unlike a plain block it heeds Abort from its children and does not spend a
// tick on each finished one.
class RootNode : public BlockNode {
 public:
  BtState Tick() override;

 private:
  // Once set it stays set, so an aborted tree has to be built anew to run again.
  bool _isTerminated = false;
};

// Runs children in order until one fails; an empty one succeeds.
class SequenceNode : public BranchNode {
 public:
  BtState Tick() override;
};

// Tries children in order until one succeeds; an empty one fails.
class SelectorNode : public BranchNode {
 public:
  BtState Tick() override;
};

// A block behind a condition that is checked on entry only.
class ConditionalBranchNode : public BlockNode {
 public:
  ConditionalBranchNode(std::function<bool()> condition, std::string name);
  BtState Tick() override;
  std::string ToString() const override { return "ConditionalBranchNode : " + name_; }

 private:
  std::function<bool()> func;
  // True while the block is under way, which keeps the condition from being asked again.
  bool tested = false;
  std::string name_;
};

// A block that runs over and over while its condition holds; it reports Continue until then and
// never Success.
class WhileNode : public BlockNode {
 public:
  WhileNode(std::function<bool()> condition, std::string name);
  BtState Tick() override;
  std::string ToString() const override { return "While : " + name_; }

 private:
  std::function<bool()> fn;
  std::string name_;
};

// Runs its block a fixed number of times before it succeeds.
class RepeatNode : public BlockNode {
 public:
  explicit RepeatNode(int count) : count(count) {}
  BtState Tick() override;
  std::string ToString() const override;

 private:
  int count;
  int currentCount = 0;
};

// Runs one child per run, drawn by weight, instead of all in order.
class RandomSequenceNode : public BlockNode {
 public:
  // The index -1 marks that nothing has been drawn yet; the first tick then draws, when the
  // children are known.
  explicit RandomSequenceNode(std::vector<int> weights) : weight(std::move(weights)) { ActiveChild = -1; }
  BtState Tick() override;
  std::string ToString() const override;

 protected:
  void AddChildren(std::vector<NodePtr> children) override;

 private:
  void Choose();
  std::vector<int> weight;  // empty: every child weighs 1
  // Running sums of the weights, one entry per child; the last one is the total to draw from.
  std::vector<int> addedWeight;
};

// Base for nodes that wrap a single child. It leaves Tick abstract, so only subclasses can be
// created.
class DecoratorNode : public BehTreeNode {
 public:
  NodePtr Child;
  std::shared_ptr<DecoratorNode> Do(NodePtr child) {
    Child = std::move(child);
    return std::static_pointer_cast<DecoratorNode>(shared_from_this());
  }
};

class ActionNode : public BehTreeNode {
 public:
  ActionNode(std::function<void()> action, std::string name);
  ActionNode(std::function<BtSteps()> stepsFactory, std::string name);
  BtState Tick() override;
  std::string ToString() const override { return "Action : " + name_; }

 private:
  // Each constructor fills just one of the two callables, and Tick uses the factory when this one
  // is empty.
  std::function<void()> action;
  std::function<BtSteps()> stepsFactory;
  // Empty between runs; holds the suspended coroutine while one is under way.
  std::optional<BtSteps> steps;
  std::string name_;
};

// Asks its condition on each tick and answers at once, so it can guard the children after it in a
// sequence.
class ConditionNode : public BehTreeNode {
 public:
  ConditionNode(std::function<bool()> condition, std::string name);
  BtState Tick() override { return func() ? BtState::Success : BtState::Failure; }
  std::string ToString() const override { return "ConditionNode : " + name_; }

 private:
  std::function<bool()> func;
  std::string name_;
};

class WaitNode : public BehTreeNode {
 public:
  explicit WaitNode(float seconds, bool unscaledTime = false) : Seconds(seconds), _unscaledTime(unscaledTime) {}
  BtState Tick() override;
  std::string ToString() const override;
  float Seconds;

 private:
  double Now() const;
  bool _unscaledTime;
  // The time at which the wait ends; a negative value means that it has not started.
  double _future = -1;
};

class TriggerNode : public BehTreeNode {
 public:
  TriggerNode(engine::Animator* animator, std::string triggerName, bool set);
  BtState Tick() override;
  std::string ToString() const override { return "Trigger : " + triggerName; }

 private:
  // Looked up again at each tick and tested for null, since the animator may go away before the
  // tree does.
  engine::Ref<engine::Animator> animator;
  std::string triggerName;
  int id;
  bool set;
};

class SetBoolNode : public BehTreeNode {
 public:
  SetBoolNode(engine::Animator* animator, std::string name, bool value);
  BtState Tick() override;
  std::string ToString() const override;

 private:
  engine::Ref<engine::Animator> animator;
  std::string triggerName;
  int id;
  bool value;
};

class SetActiveNode : public BehTreeNode {
 public:
  SetActiveNode(engine::GameObject* gameObject, bool active);
  BtState Tick() override;
  std::string ToString() const override;

 private:
  engine::Ref<engine::GameObject> gameObject;
  bool active;
};

class WaitForAnimatorState : public BehTreeNode {
 public:
  WaitForAnimatorState(engine::Animator* animator, std::string name, int layer);
  BtState Tick() override;
  std::string ToString() const override { return "Wait For State : " + _stateName; }

 private:
  engine::Ref<engine::Animator> _animator;
  int _id;
  int _layer;
  std::string _stateName;
};

class WaitForAnimatorSignal : public BehTreeNode {
 public:
  explicit WaitForAnimatorSignal(std::string name) : name(std::move(name)) {}
  BtState Tick() override;
  std::string ToString() const override { return "Wait For Animator Signal : " + name; }
  std::string name;
  // Raised and lowered from outside by SendSignal; Tick lowers it when it takes the signal.
  bool IsSet = false;
};

// Ends the run of a sequence or selector around it, which pass Abort up; reaching the root, it
// stops the tree for good.
class TerminateNode : public BehTreeNode {
 public:
  BtState Tick() override { return BtState::Abort; }
};

class LogNode : public BehTreeNode {
 public:
  explicit LogNode(std::string message) : msg(std::move(message)) {}
  BtState Tick() override;

 private:
  std::string msg;
};

}  // namespace GameCore::AI::BehaviourTree
