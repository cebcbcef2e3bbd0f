/*
 * Builds small behaviour trees from Bt factory calls, ticks them by hand and checks the state that
 * comes back. Children are passed to OpenBranch, and counters captured by reference in the leaves
 * show which of them ran. The logic nodes are ticked without moving the engine, while the wait and
 * animator cases advance it between ticks because those nodes depend on game time or on the
 * animator's progress.
 */
#include <gtest/gtest.h>

#include "framework/ai/behaviourtree/Bt.h"
#include "framework/ai/behaviourtree/SendSignal.h"
#include "platform/anim/animator/Animator.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace GameCore::AI::BehaviourTree;

class BehaviourTreeTest : public testing_support::EngineTest {};

TEST_F(BehaviourTreeTest, ASequenceTakesOneChildPerTickWhileARootRunsThemAllAtOnce) {
  int calls = 0;
  // Each call() builds a new leaf, so the branches share the counter but no node.
  auto call = [&] { return Bt::Call([&] { ++calls; }); };
  auto sequence = Bt::Sequence()->OpenBranch(call(), call(), call());
  EXPECT_EQ(sequence->Tick(), BtState::Continue);
  EXPECT_EQ(sequence->Tick(), BtState::Continue);
  EXPECT_EQ(sequence->Tick(), BtState::Success);
  EXPECT_EQ(calls, 3);
  // The sequence needed three ticks to bring calls to 3; the root runs its three children inside
  // one tick and takes it straight to 6.
  auto root = Bt::Root()->OpenBranch(call(), call(), call());
  EXPECT_EQ(root->Tick(), BtState::Success);
  EXPECT_EQ(calls, 6);
}

TEST_F(BehaviourTreeTest, ASelectorFailsOnlyAfterItsLastChild) {
  auto no = [] { return Bt::Condition([] { return false; }); };
  auto selector = Bt::Selector()->OpenBranch(no(), no(), no());
  // The first two failures come back as Continue because there is still a child to try. The third
  // has none after it, so its failure becomes the selector's own result.
  EXPECT_EQ(selector->Tick(), BtState::Continue);
  EXPECT_EQ(selector->Tick(), BtState::Continue);
  EXPECT_EQ(selector->Tick(), BtState::Failure);
  auto yes = Bt::Selector()->OpenBranch(no(), Bt::Condition([] { return true; }));
  EXPECT_EQ(yes->Tick(), BtState::Continue);
  EXPECT_EQ(yes->Tick(), BtState::Success);
}

TEST_F(BehaviourTreeTest, ABlockGoesOnPastAFailingChild) {
  int after = 0;
  // The failing condition stands first so that the counter proves the root went on, and the root
  // still reports Success although a child failed.
  auto root = Bt::Root()->OpenBranch(Bt::Condition([] { return false; }), Bt::Call([&] { ++after; }));
  EXPECT_EQ(root->Tick(), BtState::Success);
  EXPECT_EQ(after, 1);
}

TEST_F(BehaviourTreeTest, WaitCountsGameTimeAndStartsOver) {
  auto wait = Bt::Wait(0.5f);
  EXPECT_EQ(wait->Tick(), BtState::Continue);
  // 0.4 s falls short of the 0.5 s wait, and the next 0.11 s brings the total to 0.51 s. The last
  // tick follows the success with no time in between, so its Continue shows that finishing resets
  // the node.
  engine::Engine::RunFor(0.4);
  EXPECT_EQ(wait->Tick(), BtState::Continue);
  engine::Engine::RunFor(0.11);
  EXPECT_EQ(wait->Tick(), BtState::Success);
  EXPECT_EQ(wait->Tick(), BtState::Continue) << "a new wait begins";
}

TEST_F(BehaviourTreeTest, AbortStopsTheRootForGood) {
  int calls = 0;
  // The terminating node sits inside a sequence, so Abort has to pass through that branch to reach
  // the root. On the second tick the root gives Abort again without running its children, which is
  // why calls stays at 1.
  auto root = Bt::Root()->OpenBranch(Bt::Call([&] { ++calls; }), Bt::Sequence()->OpenBranch(Bt::Terminate()));
  EXPECT_EQ(root->Tick(), BtState::Abort);
  EXPECT_EQ(root->Tick(), BtState::Abort);
  EXPECT_EQ(calls, 1);
}

TEST_F(BehaviourTreeTest, ConditionalsLoopsAndRepeats) {
  bool open = false;
  int inside = 0;
  auto branch = Bt::If([&] { return open; }, "IsOpen")->OpenBranch(Bt::Call([&] { ++inside; }));
  EXPECT_EQ(branch->Tick(), BtState::Failure);
  open = true;
  EXPECT_EQ(branch->Tick(), BtState::Success);
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(branch->ToString(), "ConditionalBranchNode : IsOpen");

  int loops = 0;
  bool more = true;
  // A pass through the body reports Continue, and a false condition reports Failure without
  // entering the body, so loops stays at 2 over three ticks.
  auto loop = Bt::While([&] { return more; })->OpenBranch(Bt::Call([&] { ++loops; }));
  EXPECT_EQ(loop->Tick(), BtState::Continue);
  EXPECT_EQ(loop->Tick(), BtState::Continue);
  more = false;
  EXPECT_EQ(loop->Tick(), BtState::Failure);
  EXPECT_EQ(loops, 2);

  int repeated = 0;
  auto repeat = Bt::Repeat(3)->OpenBranch(Bt::Call([&] { ++repeated; }));
  // The count rises with each pass: 1 / 3 after the first tick, and Success on the tick that
  // completes the third. A count of zero succeeds at once, even without a child.
  EXPECT_EQ(repeat->Tick(), BtState::Continue);
  EXPECT_EQ(repeat->ToString(), "Repeat Until : 1 / 3");
  EXPECT_EQ(repeat->Tick(), BtState::Continue);
  EXPECT_EQ(repeat->Tick(), BtState::Success);
  EXPECT_EQ(repeated, 3);
  EXPECT_EQ(Bt::Repeat(0)->Tick(), BtState::Success);
}

TEST_F(BehaviourTreeTest, StepsAdvanceOnePerTick) {
  // Each tick resumes the coroutine up to its next co_yield and returns the yielded state. With
  // two yields, the third tick runs off the end.
  auto steps = Bt::RunSteps([]() -> BtSteps {
    co_yield BtState::Continue;
    co_yield BtState::Continue;
  });
  EXPECT_EQ(steps->Tick(), BtState::Continue);
  EXPECT_EQ(steps->Tick(), BtState::Continue);
  EXPECT_EQ(steps->Tick(), BtState::Success) << "the end of the steps is a success";
  auto failing = Bt::RunSteps([]() -> BtSteps { co_yield BtState::Failure; });
  EXPECT_EQ(failing->Tick(), BtState::Failure);
}

TEST_F(BehaviourTreeTest, ARandomSequencePicksByWeight) {
  // A fixed seed makes the draws repeatable. The tolerance accepts 900 to 1100 picks of the first
  // child out of 2000, and the exact sum shows that each tick runs one child and no more.
  engine::Random::InitState(11);
  int a = 0, b = 0, c = 0;
  auto random = Bt::RandomSequence({1, 1})->OpenBranch(Bt::Call([&] { ++a; }), Bt::Call([&] { ++b; }));
  for (int i = 0; i < 2000; ++i) random->Tick();
  EXPECT_NEAR(a / 2000.0, 0.5, 0.05);
  EXPECT_EQ(a + b, 2000);
  auto never = Bt::RandomSequence({0, 1})->OpenBranch(Bt::Call([&] { ++c; }), Bt::Call([] {}));
  for (int i = 0; i < 100; ++i) never->Tick();
  EXPECT_EQ(c, 0);
}

TEST_F(BehaviourTreeTest, AnimatorNodesWaitForStatesAndSignals) {
  auto controller = std::make_shared<engine::AnimatorController>("Door");
  controller->AddParameter("Open", engine::AnimatorControllerParameterType::Trigger);
  auto& layer = controller->layer(0);
  layer.AddState("Closed", 1.0f);
  auto& opening = layer.AddState("Opening", 1.0f);
  auto& send = opening.AddBehaviour<SendSignal>();
  send.signal = "Half";
  // The signal is tied to a time inside the Opening state, so entering the state is not enough;
  // the later run of 0.6 s is what carries the animator past 0.5.
  send.time = 0.5f;
  layer.state("Closed")->AddTransition("Opening").AddCondition(engine::AnimatorConditionMode::If, 0, "Open");
  auto* animator = engine::GameObject::Create("door")->AddComponent<engine::Animator>();
  animator->SetController(controller);
  engine::Engine::Step();

  auto waitState = Bt::WaitForAnimatorState(animator, "Opening");
  auto waitSignal = Bt::WaitForAnimatorSignal(animator, "Half", "Opening");
  // The first tick fires the trigger, but the state changes during an engine step, so the tree has
  // to wait. After that step the state node is satisfied and the signal node holds the root at
  // Continue.
  auto tree = Bt::Root()->OpenBranch(Bt::Trigger(animator, "Open"), waitState, waitSignal);
  EXPECT_EQ(tree->Tick(), BtState::Continue);
  engine::Engine::Step();
  EXPECT_EQ(tree->Tick(), BtState::Continue) << "in the state, waiting for the signal";
  engine::Engine::RunFor(0.6);
  EXPECT_EQ(tree->Tick(), BtState::Success);

  // These nodes are made but not ticked: the names are looked up, and the misses logged, while the
  // node is being created.
  Bt::WaitForAnimatorState(animator, "Missing");
  EXPECT_TRUE(log.Contains("The animator does not have state: Missing"));
  Bt::WaitForAnimatorSignal(animator, "Nope", "Opening");
  EXPECT_TRUE(log.Contains("Signal does not exist in animator: Nope"));
}

}  // namespace
