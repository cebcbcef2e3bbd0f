/*
 * Steps a small three-state controller frame by frame and checks which state the animator is in
 * and which callbacks ran. Recorders attached to the states write to one shared journal, which the
 * fixture points at its own vector for the length of a test. Play and parameter changes take
 * effect when a frame runs, so the tests set something, run frames, and then look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator/Animator.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorControllerParameterType;
using engine::Engine;

// Animators get their own copies of the recorders, so a shared pointer reaches them where a member
// set on one would not. It is not owned, and recorders write through it unchecked: it must be set
// whenever an animator runs.
std::vector<std::string>* journal = nullptr;

// Writes "enter:State", "update:State@t" (first only) and "exit:State".
class Recorder : public engine::StateMachineBehaviour {
 public:
  // Set on the recorder in the controller and carried over into each animator's copy.
  std::string state;
  bool updated = false;
  void OnStateEnter(Animator&, const engine::AnimatorStateInfo& info, int) override {
    // Reset on entry, so each visit to a state writes one update line however long it lasts.
    updated = false;
    journal->push_back("enter:" + state);
  }
  void OnStateUpdate(Animator&, const engine::AnimatorStateInfo& info, int) override {
    if (!updated) journal->push_back("update:" + state);
    updated = true;
    // Stored on each update, also on those that are not written to the journal.
    lastNormalizedTime = info.normalizedTime;
  }
  void OnStateExit(Animator&, const engine::AnimatorStateInfo&, int) override { journal->push_back("exit:" + state); }
  float lastNormalizedTime = 0;
};

class AnimatorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal = &events;
    // Closed --Open--> Opening --(exit time 1)--> Opened --Close--> Closed; any state --Reset(bool)--> Closed.
    controller = std::make_shared<AnimatorController>("Shutters");
    controller->AddParameter("Open", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Close", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Reset", AnimatorControllerParameterType::Bool);
    controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
    auto& layer = controller->layer(0);
    for (const char* name : {"Closed", "Opening", "Opened"}) {
      // Opening lasts 0.5 s and the others 1 s, so Opening's exit time of one pass falls 0.5 s
      // after entry.
      auto& state = layer.AddState(name, std::string(name) == "Opening" ? 0.5f : 1.0f, std::string(name) != "Opening");
      state.AddBehaviour<Recorder>().state = name;
    }
    layer.state("Closed")->AddTransition("Opening").AddCondition(AnimatorConditionMode::If, 0, "Open");
    layer.state("Opening")->AddTransition("Opened").SetExitTime(1);
    layer.state("Opened")->AddTransition("Closed").AddCondition(AnimatorConditionMode::If, 0, "Close");
    // A second transition to the same target makes an alternative: either Close or a Speed above 2
    // leaves Opened.
    layer.state("Opened")->AddTransition("Closed").AddCondition(AnimatorConditionMode::Greater, 2, "Speed");
    // Conditions on one transition must hold together: Reset is true and Open is not set.
    layer.AddAnyStateTransition("Closed")
        .AddCondition(AnimatorConditionMode::If, 0, "Reset")
        .AddCondition(AnimatorConditionMode::IfNot, 0, "Open");

    animator = engine::GameObject::Create("Shutters")->AddComponent<Animator>();
    animator->SetController(controller);
  }
  void TearDown() override {
    journal = nullptr;
    EngineTest::TearDown();
  }

  std::string Current() const { return animator->GetCurrentStateName(0); }

  std::vector<std::string> events;
  std::shared_ptr<AnimatorController> controller;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StringToHashIsCrc32) {
  // The well-known CRC-32 check value of this sentence.
  EXPECT_EQ(Animator::StringToHash("The quick brown fox jumps over the lazy dog"), 0x414FA339);
  EXPECT_EQ(Animator::StringToHash(""), 0);
  EXPECT_NE(Animator::StringToHash("Open"), Animator::StringToHash("open"));
}

TEST_F(AnimatorTest, EntersTheDefaultStateOnItsFirstUpdate) {
  // Setting the controller enters nothing yet; the name stays empty until a frame runs.
  EXPECT_EQ(Current(), "");
  Engine::RunFrames(1);
  EXPECT_EQ(Current(), "Closed");
  Engine::RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"enter:Closed", "update:Closed"}));
  const auto info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Closed"));
  // The full path is the layer name, a dot and the state name. Both forms are accepted, and each
  // has its own hash.
  EXPECT_TRUE(info.IsName("Base Layer.Closed"));
  EXPECT_FALSE(info.IsName("Opened"));
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Closed"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Closed"));
}

TEST_F(AnimatorTest, TriggerMovesOnceAndIsUsedUp) {
  Engine::RunFrames(2);
  // Drops the entry into Closed, so the list below shows the move alone.
  events.clear();
  animator->SetTrigger("Open");
  Engine::RunFrames(1);
  EXPECT_EQ(Current(), "Opening");
  // There is no update:Opening yet: the frame that makes the move enters the new state without
  // updating it.
  EXPECT_EQ(events, (std::vector<std::string>{"exit:Closed", "enter:Opening"}));
  // Opening has an exit time of one pass (0.5 s), then Opened.
  Engine::RunFor(0.5 - 3 * Engine::DefaultFrameSeconds);
  // The run stopped three frames short of the 0.5 s. Four more frames go past the end, so the
  // check does not hang on rounding at the exact frame.
  EXPECT_EQ(Current(), "Opening");
  Engine::RunFrames(4);
  EXPECT_EQ(Current(), "Opened");
  // The trigger was used by the first transition.
  animator->SetTrigger("Close");
  animator->ResetTrigger("Close");
  // The trigger was set and taken back before a frame ran, so these frames find nothing to act on.
  Engine::RunFrames(3);
  EXPECT_EQ(Current(), "Opened");
  animator->SetTrigger("Close");
  Engine::RunFrames(1);
  EXPECT_EQ(Current(), "Closed");
}

TEST_F(AnimatorTest, ConditionsOnBoolsFloatsAndTheAnyState) {
  Engine::RunFrames(1);
  animator->Play("Opened");
  Engine::RunFrames(1);
  EXPECT_EQ(Current(), "Opened");
  animator->SetFloat("Speed", 2);
  Engine::RunFrames(2);
  EXPECT_EQ(Current(), "Opened");  // Greater is strict
  animator->SetFloat("Speed", 2.5f);
  Engine::RunFrames(1);
  EXPECT_EQ(Current(), "Closed");
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);

  animator->Play("Opened");
  Engine::RunFrames(1);
  // Speed is still 2.5 from above and would lead to Closed by itself; at 0, only the any-state
  // transition can do it.
  animator->SetFloat("Speed", 0);
  animator->SetBool("Reset", true);
  EXPECT_TRUE(animator->GetBool("Reset"));
  Engine::RunFrames(1);
  EXPECT_EQ(Current(), "Closed");
}

TEST_F(AnimatorTest, PlaySwitchesOnTheNextUpdateAndSetsTheTime) {
  Engine::RunFrames(1);
  animator->Play("Opened", 0, 0.25f);
  EXPECT_EQ(Current(), "Closed");
  Engine::RunFrames(1);
  EXPECT_EQ(Current(), "Opened");
  // The start time is exact because the frame that switches adds no time of its own.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  Engine::RunFor(1.0);
  // One second in a state 1 s long adds one pass: 0.25 + 1 = 1.25. The value counts passes and
  // does not wrap at 1; the tolerance takes up the frame steps.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 0.02f);
  // Playing the current state without a time goes on.
  animator->Play("Opened");
  Engine::RunFrames(1);
  // A restart would have put the time back near 0.
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.2f);
  animator->Play("Nowhere");
  EXPECT_TRUE(log.Contains("Animator.Play: State could not be found"));
}

TEST_F(AnimatorTest, HasStateKnowsShortAndFullNames) {
  EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Opening")));
  EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Base Layer.Opening")));
  EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Missing")));
  // A layer that does not exist gives false, not an error.
  EXPECT_FALSE(animator->HasState(1, Animator::StringToHash("Opening")));
  EXPECT_EQ(animator->layerCount(), 1);
  EXPECT_EQ(animator->GetLayerName(0), "Base Layer");
}

TEST_F(AnimatorTest, EachAnimatorHasItsOwnBehaviours) {
  auto* other = engine::GameObject::Create("Other")->AddComponent<Animator>();
  other->SetController(controller);
  auto mine = animator->GetBehaviours<Recorder>();
  auto theirs = other->GetBehaviours<Recorder>();
  // One recorder for each of the three states, in the order the states were added: index 0 is
  // Closed, 2 is Opened.
  ASSERT_EQ(mine.size(), 3u);
  ASSERT_EQ(theirs.size(), 3u);
  EXPECT_NE(mine[0], theirs[0]);
  EXPECT_EQ(mine[0]->state, "Closed");
  EXPECT_EQ(animator->GetBehaviour<Recorder>(), mine[0]);

  animator->Play("Opened");
  Engine::RunFor(0.5);
  // Half a second in a state 1 s long comes to about 0.5, less the frame spent on the switch,
  // hence the lower bound of 0.4.
  EXPECT_GT(mine[2]->lastNormalizedTime, 0.4f);
  // The other animator never left Closed, so its Opened recorder was not updated.
  EXPECT_EQ(theirs[2]->lastNormalizedTime, 0);
}

TEST_F(AnimatorTest, UnknownParametersAndDisabledAnimators) {
  animator->SetTrigger("Jump");
  EXPECT_TRUE(log.ContainsFragment("does not exist"));
  EXPECT_FALSE(animator->GetBool("Open"));  // a trigger is not a bool
  Engine::RunFrames(1);
  animator->SetEnabled(false);
  // A trigger set while the animator is disabled is kept: five frames do not use it, and the first
  // frame after enabling does.
  animator->SetTrigger("Open");
  Engine::RunFrames(5);
  EXPECT_EQ(Current(), "Closed");
  animator->SetEnabled(true);
  Engine::RunFrames(1);
  EXPECT_EQ(Current(), "Opening");
}

}  // namespace
