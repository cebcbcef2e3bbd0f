// The kit of generic tasks.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/animator/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/graphics/Image.h"
#include "slots/tasks/QueueTasksGroup.h"
#include "slots/tasks/TasksController.h"
#include "slots/tasks/generic/DelaySignalTask.h"
#include "slots/tasks/generic/PushSpecialTaskTask.h"
#include "slots/tasks/generic/StartAndWaitTweenTask.h"
#include "slots/tasks/generic/WaitAnimatorStateBehaviour.h"
#include "slots/tasks/generic/WaitAnimatorStateTask.h"
#include "slots/tasks/generic/WaitFadeTask.h"
#include "tests/slots/support/SlotTest.h"

namespace {

using slots_test::ManualTask;
using Tavrin::Common::Controllers::TasksController;
using namespace Tavrin::Common::Controllers::Data;

// Both counters run on through a test, so where several tasks are counted, a later expectation
// includes the earlier tasks.
class GenericTasksTest : public slots_test::SlotTest {
 protected:
  // A template, so that single tasks and whole groups can be counted alike.
  template <class T>
  void Count(T& task) {
    task.TaskCompletedEvent() += [this] { ++completed; };
    task.TaskInterruptedEvent() += [this] { ++interrupted; };
  }
  int completed = 0;
  int interrupted = 0;
};

TEST_F(GenericTasksTest, AChainEndingInAPushCompletesAsThePushedTaskStartsOnItsLane) {
  TasksController lanes;
  // Nothing in the test completes this task, so once started it stays current on its lane.
  auto display = std::make_shared<ManualTask>("display");
  auto chain = std::make_shared<QueueTasksGroup>();
  chain->PushTask(std::make_shared<ManualTask>("win", true));
  // The push counts as done when the display task has been handed over, not when that task ends,
  // so the chain need not wait for it.
  chain->PushTask(std::make_shared<PushSpecialTaskTask>(lanes, display, "Slot5x3Tasks"));
  Count(*chain);
  // No lane is named, so the chain goes to the global one. Everything checked below happens within
  // this call.
  lanes.PushTask(chain);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(display->activations, 1);
  EXPECT_EQ(lanes.CurrentTask(), nullptr);  // the global lane is free for the next spin
  EXPECT_EQ(lanes.CurrentTask("Slot5x3Tasks"), display);
}

TEST_F(GenericTasksTest, DelayWaitsScaledTimeAndAnInterruptionEndsIt) {
  auto delay = std::make_shared<DelaySignalTask>(1.0f);
  Count(*delay);
  delay->Activate();
  engine::Engine::RunFor(0.9);
  EXPECT_EQ(completed, 0);
  engine::Engine::RunFor(0.2);
  EXPECT_EQ(completed, 1);

  // At half speed, 1.5 s of running makes only 0.75 s of scaled time, short of the delay of 1.
  engine::Time::SetTimeScale(0.5f);
  auto slow = std::make_shared<DelaySignalTask>(1.0f);
  Count(*slow);
  slow->Activate();
  engine::Engine::RunFor(1.5);
  EXPECT_EQ(completed, 1);
  slow->Interrupt();
  EXPECT_EQ(interrupted, 1);
  // Another 2 s would carry the scaled time to 1.75, well past the delay, so an interrupted task
  // that still listened would complete here.
  engine::Engine::RunFor(2);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(slow->IsCompleted());
}

TEST_F(GenericTasksTest, TweenTaskCompletesWithItsTweenAndKillsItWhenInterrupted) {
  float value = 0;
  // A factory, so each task starts a tween of its own when activated.
  auto make = [&value] { return engine::Tweens::Float(0, 1, 0.5f, [&value](float v) { value = v; }); };
  auto task = std::make_shared<StartAndWaitTweenTask>(make);
  Count(*task);
  task->Activate();
  engine::Engine::RunFor(0.6);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(value, 1.0f);

  value = 0;
  auto stopped = std::make_shared<StartAndWaitTweenTask>(make);
  Count(*stopped);
  stopped->Activate();
  engine::Engine::RunFor(0.2);
  stopped->Interrupt();
  // The value reached when the tween was killed. It must not move during the next second, nor jump
  // to 1.
  const float at = value;
  engine::Engine::RunFor(1);
  EXPECT_EQ(interrupted, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(value, at);  // killed where it was
  EXPECT_EQ(engine::Tweens::PlayingCount(), 0);
}

TEST_F(GenericTasksTest, FadeReportsAnInterruptionAtOnceAndStillHidesTheImageAtItsEnd) {
  auto* image = engine::GameObject::Create("Image")->AddComponent<engine::ui::Image>();
  auto* overlay = engine::GameObject::Create("Overlay")->AddComponent<engine::ui::Image>();
  // With false the overlay goes from clear to opaque, and the image is disabled once it is
  // covered.
  auto fade = std::make_shared<WaitFadeTask>(image, overlay, false);
  Count(*fade);
  fade->Activate();
  EXPECT_FLOAT_EQ(overlay->color().a, 0.0f);
  fade->Interrupt();
  EXPECT_EQ(interrupted, 1);
  // The test gives up its reference in the middle of the fade. The fade still has to finish, or
  // the image would stay visible.
  fade.reset();  // its runner lets go of it
  engine::Engine::RunFor(0.6);
  EXPECT_FLOAT_EQ(overlay->color().a, 1.0f);
  EXPECT_FALSE(image->enabled());
  // The interruption was already reported, so the end of the fade must not report a completion as
  // well.
  EXPECT_EQ(completed, 0);

  auto appear = std::make_shared<WaitFadeTask>(image, overlay, true);
  Count(*appear);
  appear->Activate();
  // When appearing, the image is enabled at once under an opaque overlay, which then clears.
  EXPECT_TRUE(image->enabled());
  EXPECT_FLOAT_EQ(overlay->color().a, 1.0f);
  engine::Engine::RunFor(0.6);
  EXPECT_FLOAT_EQ(overlay->color().a, 0.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(GenericTasksTest, AnimatorStateWaitEndsOnTheNamedStateOnly) {
  auto wait = std::make_shared<WaitAnimatorStateTask>("Open");
  Count(*wait);
  wait->Activate();
  // The behaviour is given no reference to the task. The two meet through the awaited state name,
  // which is static in WaitAnimatorStateTask.
  WaitAnimatorStateBehaviour behaviour;
  engine::Animator* animator = engine::GameObject::Create("Animator")->AddComponent<engine::Animator>();
  engine::AnimatorStateInfo other;
  // The short hash is of the bare state name, the full one includes the layer. The task was given
  // only the bare name.
  other.shortNameHash = engine::Animator::StringToHash("Idle");
  other.fullPathHash = engine::Animator::StringToHash("Base Layer.Idle");
  behaviour.OnStateEnter(*animator, other, 0);
  EXPECT_EQ(completed, 0);
  engine::AnimatorStateInfo open;
  open.shortNameHash = engine::Animator::StringToHash("Open");
  open.fullPathHash = engine::Animator::StringToHash("Base Layer.Open");
  behaviour.OnStateEnter(*animator, open, 0);
  EXPECT_EQ(completed, 1);
  // The match clears the shared name, so entering the same state again below finds nothing to
  // complete.
  EXPECT_TRUE(WaitAnimatorStateTask::StateName().empty());
  behaviour.OnStateEnter(*animator, open, 0);
  EXPECT_EQ(completed, 1);
}

}  // namespace
