/*
 * Runs the behaviour tree: a tick enters at the root and goes down through the active child of
 * each branch to a leaf, and the leaf's state comes back up. Sequences, selectors and blocks tick
 * one child per call and keep their place in ActiveChild, while the root goes on through finished
 * children within the same call. Continue leaves the place unchanged, so the next tick resumes the
 * same child. Leaves that span several ticks keep their own progress, such as a deadline or a
 * suspended coroutine.
 */
#include "framework/ai/behaviourtree/BehTreeNode.h"

#include <algorithm>
#include <cstdio>

#include "platform/anim/animator/Animator.h"
#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/objects/GameObject.h"

namespace GameCore::AI::BehaviourTree {

void BranchNode::AddChildren(std::vector<NodePtr> children) {
  for (auto& c : children) Children.push_back(std::move(c));
}

// Rewinds this branch and, by recursion, the branches among its children. The cast yields null for
// leaves, which are passed over.
void BranchNode::ResetChildren() {
  ActiveChild = 0;
  for (auto& child : Children)
    if (auto* branch = dynamic_cast<BranchNode*>(child.get())) branch->ResetChildren();
}

NodePtr BranchNode::GetActiveChild() const {
  // The index can be out of range for an empty branch, or be -1 in a random node that has not
  // drawn yet.
  if (ActiveChild < 0 || ActiveChild >= static_cast<int>(Children.size())) return nullptr;
  return Children[ActiveChild];
}

// Ticks one child per call and treats any result but Continue as finished. Three children that
// finish at once therefore take three ticks: Continue, Continue, then Success with the index back
// at 0.
BtState BlockNode::Tick() {
  if (Children.empty()) return BtState::Success;
  if (ActiveChild < 0 || ActiveChild >= static_cast<int>(Children.size())) ActiveChild = 0;
  if (Children[ActiveChild]->Tick() == BtState::Continue) return BtState::Continue;
  if (++ActiveChild >= static_cast<int>(Children.size())) {
    ActiveChild = 0;
    return BtState::Success;
  }
  return BtState::Continue;
}

// Runs on through finished children in one call, so three instant actions all happen in the same
// tick. Failure moves on to the next child just as Success does; only Continue and Abort leave the
// loop early.
BtState RootNode::Tick() {
  if (_isTerminated) return BtState::Abort;
  while (ActiveChild < static_cast<int>(Children.size())) {
    const BtState state = Children[ActiveChild]->Tick();
    if (state == BtState::Continue) return BtState::Continue;
    if (state == BtState::Abort) {
      // Remembered so that later ticks return Abort at the top without touching a child.
      _isTerminated = true;
      return BtState::Abort;
    }
    ++ActiveChild;
  }
  // After a full pass the next tick starts the tree again from its first child.
  ActiveChild = 0;
  return BtState::Success;
}

namespace {
[[noreturn]] void NeverHappens() { throw engine::SystemException("This should never happen, but clearly it has."); }
}  // namespace

// Succeeds when all children have succeeded in order. Whatever ends the run also rewinds the
// nested branches, so the next tick begins with the first child.
BtState SequenceNode::Tick() {
  if (Children.empty()) return BtState::Success;
  switch (Children[ActiveChild]->Tick()) {
    case BtState::Failure:
      ResetChildren();
      return BtState::Failure;
    case BtState::Success:
      if (++ActiveChild >= static_cast<int>(Children.size())) {
        ResetChildren();
        return BtState::Success;
      }
      // The next child waits for the next tick, even though this one finished at once.
      return BtState::Continue;
    case BtState::Continue:
      return BtState::Continue;
    case BtState::Abort:
      ResetChildren();
      return BtState::Abort;
  }
  // Reached only by a value outside the four enumerators; the throw keeps control from running off
  // the end without a return value.
  NeverHappens();
}

// The mirror of the sequence: a failing child hands over to the next one on the following tick,
// and the first success ends the run. With no children there is nothing that could succeed, hence
// Failure.
BtState SelectorNode::Tick() {
  if (Children.empty()) return BtState::Failure;
  switch (Children[ActiveChild]->Tick()) {
    case BtState::Failure:
      if (++ActiveChild >= static_cast<int>(Children.size())) {
        ResetChildren();
        return BtState::Failure;
      }
      return BtState::Continue;
    case BtState::Success:
      ResetChildren();
      return BtState::Success;
    case BtState::Continue:
      return BtState::Continue;
    case BtState::Abort:
      ResetChildren();
      return BtState::Abort;
  }
  NeverHappens();
}

ConditionalBranchNode::ConditionalBranchNode(std::function<bool()> condition, std::string name)
    : func(std::move(condition)), name_(std::move(name)) {}

// Asks the condition once per run of the block, not once per tick: after it has held, the children
// run to the end even if it turns false meanwhile. While it does not hold, the children stay
// untouched and the next tick asks again.
BtState ConditionalBranchNode::Tick() {
  if (!tested) {
    if (!func()) return BtState::Failure;
    tested = true;
  }
  const BtState state = BlockNode::Tick();
  if (state == BtState::Continue) return BtState::Continue;
  // The block has finished, so the next run must ask the condition anew.
  tested = false;
  return state;
}

WhileNode::WhileNode(std::function<bool()> condition, std::string name) : fn(std::move(condition)), name_(std::move(name)) {}

// Asks the condition before every child tick, not once per pass, so a body of three instant
// children asks three times. When it turns false the body is cut short and rewound, and Failure
// tells the parent that the loop is over.
BtState WhileNode::Tick() {
  if (fn()) {
    BlockNode::Tick();
    return BtState::Continue;
  }
  ResetChildren();
  return BtState::Failure;
}

// Counts full passes of the block. With count 2 and two instant children it takes four ticks: the
// second ends pass one and gives Continue, the fourth ends pass two, clears the counter and gives
// Success. A count of 0 or less succeeds without ticking a child.
BtState RepeatNode::Tick() {
  if (count <= 0 || currentCount >= count) return BtState::Success;
  const BtState state = BlockNode::Tick();
  if (state == BtState::Continue) return BtState::Continue;
  if (++currentCount >= count) {
    currentCount = 0;
    return BtState::Success;
  }
  return BtState::Continue;
}

std::string RepeatNode::ToString() const {
  return "Repeat Until : " + std::to_string(currentCount) + " / " + std::to_string(count);
}

// Extends the running sums by one entry per new child. Weights {2, 1} with three children give the
// sums 2, 3, 4, since a child without a weight counts 1.
void RandomSequenceNode::AddChildren(std::vector<NodePtr> children) {
  int sum = addedWeight.empty() ? 0 : addedWeight.back();
  for (size_t i = 0; i < children.size(); ++i) {
    // Children still has its old size here, so the index goes on from earlier calls; the base call
    // that appends must therefore come last.
    const size_t index = Children.size() + i;
    sum += index < weight.size() ? weight[index] : 1;
    addedWeight.push_back(sum);
  }
  BlockNode::AddChildren(std::move(children));
}

// Picks the first child whose running sum exceeds the draw. With sums 2, 3, 4 a draw of 0 or 1
// picks child 0, 2 picks child 1 and 3 picks child 2. A child of weight 0 repeats the sum before
// it and so is not picked. If no sum exceeds the draw, child 0 stands.
void RandomSequenceNode::Choose() {
  const int total = addedWeight.empty() ? 0 : addedWeight.back();
  const int r = engine::Random::Range(0, total);
  ActiveChild = 0;
  for (size_t i = 0; i < addedWeight.size(); ++i)
    if (addedWeight[i] > r) {
      ActiveChild = static_cast<int>(i);
      return;
    }
}

// One run is one drawn child, whose state is passed on as it is, failures included. The draw stays
// fixed while the child continues, and a new one is made as soon as it ends.
BtState RandomSequenceNode::Tick() {
  if (Children.empty()) return BtState::Success;
  if (ActiveChild < 0) Choose();
  const BtState state = Children[ActiveChild]->Tick();
  if (state != BtState::Continue) Choose();
  return state;
}

std::string RandomSequenceNode::ToString() const {
  return "Random Sequence : " + std::to_string(ActiveChild) + "/" + std::to_string(Children.size());
}

ActionNode::ActionNode(std::function<void()> a, std::string name) : action(std::move(a)), name_(std::move(name)) {}
ActionNode::ActionNode(std::function<BtSteps()> factory, std::string name)
    : stepsFactory(std::move(factory)), name_(std::move(name)) {}

// A plain action finishes within the tick. A step sequence is created on the first tick, resumed
// once per tick, and dropped at its end.
BtState ActionNode::Tick() {
  if (action) {
    action();
    return BtState::Success;
  }
  if (!steps) steps.emplace(stepsFactory());
  const std::optional<BtState> next = steps->Next();
  if (next && *next == BtState::Continue) return BtState::Continue;
  // Any yielded state but Continue ends the sequence, so code after that yield does not run.
  // Dropping it makes the next tick start a fresh one from the factory.
  steps.reset();
  return next ? *next : BtState::Success;
}

ConditionNode::ConditionNode(std::function<bool()> condition, std::string name)
    : func(std::move(condition)), name_(std::move(name)) {}

double WaitNode::Now() const {
  return _unscaledTime ? engine::Time::unscaledTimeAsDouble() : engine::Time::timeAsDouble();
}

BtState WaitNode::Tick() {
  const double now = Now();
  if (_future < 0) _future = now + Seconds;
  if (now >= _future) {
    _future = -1;
    return BtState::Success;
  }
  return BtState::Continue;
}

std::string WaitNode::ToString() const {
  // Shows the full time before the wait has started and stops at 0 once the deadline has passed.
  const double remaining = _future < 0 ? Seconds : std::max(0.0, _future - Now());
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "Wait : %g / %g", remaining, static_cast<double>(Seconds));
  return buffer;
}

// The hash is taken from the member because the parameter has been moved from by then; this relies
// on triggerName being declared before id.
TriggerNode::TriggerNode(engine::Animator* a, std::string name, bool s)
    : animator(a), triggerName(std::move(name)), id(engine::Animator::StringToHash(triggerName)), set(s) {}

// Succeeds even when the animator is gone, so the tree is not held up.
BtState TriggerNode::Tick() {
  if (auto* a = animator.get()) {
    if (set) a->SetTrigger(id);
    else a->ResetTrigger(id);
  }
  return BtState::Success;
}

SetBoolNode::SetBoolNode(engine::Animator* a, std::string name, bool v)
    : animator(a), triggerName(std::move(name)), id(engine::Animator::StringToHash(triggerName)), value(v) {}

BtState SetBoolNode::Tick() {
  if (auto* a = animator.get()) a->SetBool(id, value);
  return BtState::Success;
}

std::string SetBoolNode::ToString() const { return "SetBool : " + triggerName + " = " + (value ? "True" : "False"); }

SetActiveNode::SetActiveNode(engine::GameObject* go, bool a) : gameObject(go), active(a) {}

BtState SetActiveNode::Tick() {
  if (auto* go = gameObject.get()) go->SetActive(active);
  return BtState::Success;
}

std::string SetActiveNode::ToString() const {
  auto* go = gameObject.get();
  return "Set Active : " + (go ? go->name() : std::string()) + " = " + (active ? "True" : "False");
}

// The hash is taken from the parameter before it is moved into _stateName, which works because _id
// is declared first. A missing animator or state is only logged, and the node is still built.
WaitForAnimatorState::WaitForAnimatorState(engine::Animator* animator, std::string name, int layer)
    : _animator(animator), _id(engine::Animator::StringToHash(name)), _layer(layer), _stateName(std::move(name)) {
  if (!animator || !animator->HasState(_layer, _id)) engine::Log::Error("The animator does not have state: " + _stateName);
}

BtState WaitForAnimatorState::Tick() {
  auto* a = _animator.get();
  // Without an animator the state cannot be reached, so the node goes on waiting.
  if (!a) return BtState::Continue;
  const auto info = a->GetCurrentAnimatorStateInfo(_layer);
  // Matching either hash lets the name be given as a full path or as the short state name.
  return info.fullPathHash == _id || info.shortNameHash == _id ? BtState::Success : BtState::Continue;
}

// Consumes the flag, so one signal ends one wait. A signal raised before this node is ticked is
// kept until then.
BtState WaitForAnimatorSignal::Tick() {
  if (IsSet) {
    IsSet = false;
    return BtState::Success;
  }
  return BtState::Continue;
}

BtState LogNode::Tick() {
  engine::Log::Info(msg);
  return BtState::Success;
}

}  // namespace GameCore::AI::BehaviourTree
