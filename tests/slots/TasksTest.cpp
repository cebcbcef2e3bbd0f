// The task framework: single tasks, queue and scope groups, and the lanes of
// the task controller, on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "slots/tasks/QueueTasksGroup.h"
#include "slots/tasks/ScopeTasksGroup.h"
#include "slots/tasks/TasksController.h"
#include "tests/slots/support/SlotTest.h"

namespace {

using slots_test::ManualTask;
using Tavrin::Common::Controllers::TasksController;
using Tavrin::Common::Controllers::Data::ITask;
using Tavrin::Common::Controllers::Data::QueueTasksGroup;
using Tavrin::Common::Controllers::Data::ScopeTasksGroup;

class TasksTest : public slots_test::SlotTest {
 protected:
  // Records the outcomes of a task as "<name>:done" and "<name>:stop".
  void Watch(ITask& task, const std::string& name) {
    task.TaskCompletedEvent() += [this, name] { outcomes.push_back(name + ":done"); };
    task.TaskInterruptedEvent() += [this, name] { outcomes.push_back(name + ":stop"); };
  }
  std::shared_ptr<ManualTask> Manual(const std::string& name, bool completeOnActivate = false) {
    auto task = std::make_shared<ManualTask>(name, completeOnActivate);
    task->onActivate = [this, name] { outcomes.push_back(name + ":start"); };
    Watch(*task, name);
    return task;
  }

  std::vector<std::string> outcomes;
};

using Outcomes = std::vector<std::string>;

TEST_F(TasksTest, ATaskRaisesOneOutcomeOnce) {
  auto done = Manual("a");
  done->Activate();
  done->Finish();
  done->Interrupt();  // after completion: nothing
  EXPECT_TRUE(done->IsCompleted());
  EXPECT_FALSE(done->IsInterrupted());

  auto stopped = Manual("b");
  stopped->Activate();
  stopped->Interrupt();
  stopped->Interrupt();  // flag set again, nothing raised
  stopped->Finish();     // marks completed, raises nothing: the handlers are gone
  EXPECT_TRUE(stopped->IsInterrupted());
  EXPECT_TRUE(stopped->IsCompleted());
  EXPECT_EQ(outcomes, (Outcomes{"a:start", "a:done", "b:start", "b:stop"}));
  EXPECT_EQ(done->CompletedHandlers(), 0u);
}

TEST_F(TasksTest, QueueRunsChildrenInOrderAndCompletesInOneCallWhenTheyDo) {
  auto group = std::make_shared<QueueTasksGroup>();
  Watch(*group, "group");
  group->PushTask(Manual("a", true));
  group->PushTask(nullptr);  // ignored
  group->PushTask(Manual("b", true));
  group->PushTaskToBegin(Manual("first", true));
  group->Activate();
  EXPECT_EQ(outcomes, (Outcomes{"first:start", "first:done", "a:start", "a:done", "b:start", "b:done", "group:done"}));
  EXPECT_TRUE(group->IsCompleted());
  // Its own handlers stay until its runner disposes it.
  EXPECT_EQ(group->TaskCompletedEvent().Count(), 1u);

  auto empty = std::make_shared<QueueTasksGroup>();
  Watch(*empty, "empty");
  empty->Activate();
  EXPECT_TRUE(empty->IsCompleted());
  EXPECT_EQ(outcomes.back(), "empty:done");
}

TEST_F(TasksTest, QueueEndsInterruptedWhenAChildIsAndNeverRunsTheRest) {
  auto group = std::make_shared<QueueTasksGroup>();
  Watch(*group, "group");
  auto a = Manual("a"), b = Manual("b"), c = Manual("c");
  group->PushTask(a);
  group->PushTask(b);
  group->PushTask(c);
  group->Activate();
  a->Finish();
  b->Interrupt();  // by another party
  EXPECT_EQ(outcomes, (Outcomes{"a:start", "a:done", "b:start", "b:stop", "group:stop"}));
  EXPECT_EQ(c->activations, 0);
  EXPECT_TRUE(group->IsInterrupted());
  // The finished children were disposed by the group.
  EXPECT_EQ(a->TaskCompletedEvent().Count(), 0u);
  EXPECT_EQ(b->TaskInterruptedEvent().Count(), 0u);
}

TEST_F(TasksTest, InterruptingAQueueClearsItAndReportsThroughTheRunningChild) {
  auto group = std::make_shared<QueueTasksGroup>();
  Watch(*group, "group");
  auto a = Manual("a"), b = Manual("b");
  group->PushTask(a);
  group->PushTask(b);
  group->Activate();
  group->Interrupt();
  EXPECT_EQ(outcomes, (Outcomes{"a:start", "a:stop", "group:stop"}));
  EXPECT_EQ(b->activations, 0);
  EXPECT_EQ(group->QueuedCount(), 0u);

  // Not yet started: it reports at once. Completed: nothing.
  auto idle = std::make_shared<QueueTasksGroup>();
  Watch(*idle, "idle");
  idle->Interrupt();
  EXPECT_EQ(outcomes.back(), "idle:stop");
  auto finished = std::make_shared<QueueTasksGroup>();
  Watch(*finished, "finished");
  finished->Activate();
  finished->Interrupt();
  EXPECT_EQ(outcomes.back(), "finished:done");
}

TEST_F(TasksTest, ScopeCompletesAtTheFirstCheckAfterItsLastChild) {
  auto scope = std::make_shared<ScopeTasksGroup>();
  Watch(*scope, "scope");
  auto a = Manual("a"), b = Manual("b");
  scope->PushTask(a);
  scope->PushTask(b);
  scope->Activate();
  EXPECT_EQ(outcomes, (Outcomes{"a:start", "b:start"}));
  engine::Engine::Step();
  a->Finish();
  engine::Engine::Step();
  EXPECT_FALSE(scope->IsCompleted());
  b->Finish();  // between frames: seen by the next frame's check
  EXPECT_FALSE(scope->IsCompleted());
  engine::Engine::Step();
  EXPECT_TRUE(scope->IsCompleted());
  EXPECT_EQ(outcomes.back(), "scope:done");
  EXPECT_EQ(scope->TaskCompletedEvent().Count(), 0u);

  // Children that complete within their activation: the scope completes within its own.
  auto quick = std::make_shared<ScopeTasksGroup>();
  Watch(*quick, "quick");
  quick->PushTask(Manual("q", true));
  quick->Activate();
  EXPECT_EQ(outcomes.back(), "quick:done");
  auto empty = std::make_shared<ScopeTasksGroup>();
  Watch(*empty, "empty");
  empty->Activate();
  EXPECT_EQ(outcomes.back(), "empty:done");
  EXPECT_THROW(empty->PushTask(nullptr), engine::ArgumentNullException);
}

TEST_F(TasksTest, ScopeWithAChildInterruptedElsewhereWaitsUntilInterruptedItself) {
  auto scope = std::make_shared<ScopeTasksGroup>();
  Watch(*scope, "scope");
  auto a = Manual("a"), b = Manual("b");
  scope->PushTask(a);
  scope->PushTask(b);
  scope->Activate();
  a->Interrupt();
  b->Finish();
  engine::Engine::RunFrames(10);
  EXPECT_FALSE(scope->IsCompleted());
  EXPECT_FALSE(scope->IsInterrupted());
  // Every child has reported at once: the scope reports within the call.
  scope->Interrupt();
  EXPECT_TRUE(scope->IsInterrupted());
  EXPECT_EQ(outcomes, (Outcomes{"a:start", "b:start", "a:stop", "b:done", "scope:stop"}));
  // After completion an interruption raises nothing.
  auto done = std::make_shared<ScopeTasksGroup>();
  Watch(*done, "done");
  done->Activate();
  done->Interrupt();
  EXPECT_EQ(outcomes.back(), "done:done");
  EXPECT_FALSE(done->IsInterrupted());
}

TEST_F(TasksTest, ScopeInterruptionWaitsForAChildThatReportsLater) {
  // A child that reports its interruption a frame late.
  class SlowStop : public ManualTask {
   public:
    void Interrupt() override { pending = true; }
    void Report() {
      if (pending) ManualTask::Interrupt();
    }
    bool pending = false;
  };
  auto scope = std::make_shared<ScopeTasksGroup>();
  Watch(*scope, "scope");
  auto slow = std::make_shared<SlowStop>();
  auto quick = Manual("quick");
  scope->PushTask(quick);
  scope->PushTask(slow);
  scope->Activate();
  scope->Interrupt();
  EXPECT_TRUE(quick->IsInterrupted());
  EXPECT_FALSE(scope->IsInterrupted());
  engine::Engine::RunFrames(3);
  EXPECT_FALSE(scope->IsInterrupted());
  slow->Report();
  engine::Engine::Step();
  EXPECT_TRUE(scope->IsInterrupted());
  EXPECT_EQ(outcomes.back(), "scope:stop");
}

TEST_F(TasksTest, LaneRunsOneTaskAtATimeInPushOrder) {
  TasksController lanes;
  auto a = Manual("a"), b = Manual("b"), c = Manual("c"), next = Manual("next");
  lanes.PushTask(a);
  lanes.PushTask(b);
  lanes.PushTask(c);
  lanes.PushTaskToBegin(next);  // never preempts: it runs next
  EXPECT_EQ(outcomes, (Outcomes{"a:start"}));
  a->Finish();
  next->Finish();
  b->Finish();
  c->Finish();
  EXPECT_EQ(outcomes, (Outcomes{"a:start", "a:done", "next:start", "next:done", "b:start", "b:done", "c:start",
                                "c:done"}));
  EXPECT_EQ(lanes.CurrentTask(), nullptr);
  // The lane disposed each task after its outcome.
  EXPECT_EQ(a->CompletedHandlers(), 0u);
}

TEST_F(TasksTest, UserHandlersRunBeforeTheLaneAndMayQueueTheNextChain) {
  TasksController lanes;
  auto first = Manual("first");
  auto second = Manual("second");
  first->TaskCompletedEvent() += [&] {
    // The lane still holds the finishing task: the new one waits for its release.
    EXPECT_EQ(lanes.CurrentTask(), first);
    lanes.PushTask(second);
    EXPECT_EQ(second->activations, 0);
  };
  lanes.PushTask(first);
  first->Finish();
  // ...and then starts within the same outcome call.
  EXPECT_EQ(second->activations, 1);
  EXPECT_EQ(lanes.CurrentTask(), second);
}

TEST_F(TasksTest, TasksThatCompleteInActivateReleaseTheLaneAtOnce) {
  TasksController lanes;
  auto busy = Manual("busy");
  lanes.PushTask(busy);
  lanes.PushTask(Manual("quick", true));
  lanes.PushTask(Manual("after"));
  busy->Finish();
  EXPECT_EQ(outcomes, (Outcomes{"busy:start", "busy:done", "quick:start", "quick:done", "after:start"}));

  TasksController idle;
  outcomes.clear();
  idle.PushTask(Manual("x", true));
  EXPECT_EQ(outcomes, (Outcomes{"x:start", "x:done"}));
  EXPECT_EQ(idle.CurrentTask(), nullptr);
}

TEST_F(TasksTest, InterruptCurrentStartsTheNextInterruptAllLeavesTheLaneIdle) {
  TasksController lanes;
  auto a = Manual("a"), b = Manual("b"), c = Manual("c");
  lanes.PushTask(a);
  lanes.PushTask(b);
  lanes.PushTask(c);
  lanes.InterruptCurrent();
  EXPECT_EQ(outcomes, (Outcomes{"a:start", "a:stop", "b:start"}));
  lanes.InterruptAll();
  EXPECT_EQ(outcomes.back(), "b:stop");
  EXPECT_EQ(c->activations, 0);
  EXPECT_EQ(lanes.CurrentTask(), nullptr);
  EXPECT_EQ(lanes.QueuedCount(), 0u);
}

TEST_F(TasksTest, NamedLanesRunBesideTheGlobalLane) {
  const std::string lane = "Slot5x3Tasks";
  TasksController lanes;
  lanes.InterruptAll("never used");  // nothing
  EXPECT_FALSE(lanes.HasLane("never used"));

  auto global = Manual("global"), special = Manual("special"), queued = Manual("queued");
  lanes.PushTask(global);
  lanes.PushTask(lane, special);
  lanes.PushTask(lane, queued);
  EXPECT_EQ(outcomes, (Outcomes{"global:start", "special:start"}));
  lanes.InterruptAll(lane);
  EXPECT_EQ(outcomes.back(), "special:stop");
  EXPECT_EQ(queued->activations, 0);
  EXPECT_FALSE(lanes.HasLane(lane));
  EXPECT_EQ(lanes.CurrentTask(), global);  // the global lane runs on

  // A lane found empty is removed; the next push creates it again.
  auto again = Manual("again");
  lanes.PushTask(lane, again);
  EXPECT_TRUE(lanes.HasLane(lane));
  again->Finish();
  EXPECT_FALSE(lanes.HasLane(lane));
  EXPECT_EQ(lanes.CurrentTask(lane), nullptr);

  // InterruptCurrent(key) keeps the queue.
  auto one = Manual("one"), two = Manual("two");
  lanes.PushTask(lane, one);
  lanes.PushTaskToBegin(lane, two);
  lanes.InterruptCurrent(lane);
  EXPECT_EQ(outcomes.back(), "two:start");
}

TEST_F(TasksTest, ALateOutcomeAfterTheControllerIsGoneIsDropped) {
  auto task = Manual("late");
  {
    TasksController lanes;
    lanes.PushTask(task);
  }
  task->Finish();  // must not reach the destroyed controller
  EXPECT_EQ(outcomes, (Outcomes{"late:start", "late:done"}));
}

}  // namespace

namespace {

TEST_F(TasksTest, ATaskStaysAliveThroughItsOwnOutcomeAndHandlerListsAreCopied) {
  TasksController lanes;
  std::weak_ptr<ManualTask> watched;
  {
    auto task = Manual("a");
    watched = task;
    // The first handler drops every other handler; the copy still calls them.
    task->TaskCompletedEvent() += [&] { watched.lock()->TaskCompletedEvent().Clear(); };
    task->TaskCompletedEvent() += [this] { outcomes.push_back("second"); };
    lanes.PushTask(task);
  }
  ASSERT_FALSE(watched.expired()) << "the lane holds the running task";
  // The lane releases its only owner inside the outcome; the task lives until it returns.
  watched.lock()->Finish();
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(outcomes, (Outcomes{"a:start", "a:done", "second"}));
}

TEST_F(TasksTest, APushFromAnOutcomeHandlerRunsNestedAfterTheLaneIsReleased) {
  TasksController lanes;
  auto first = Manual("first");
  first->TaskCompletedEvent() += [&] {
    outcomes.push_back("push");
    lanes.PushTask(Manual("next", true));
    outcomes.push_back("pushed");
  };
  lanes.PushTask(first);
  first->Finish();
  // The lane's own handler released the slot right after the user's, so the
  // queued task started within the same outcome call.
  EXPECT_EQ(outcomes, (Outcomes{"first:start", "first:done", "push", "pushed", "next:start", "next:done"}));
  EXPECT_EQ(lanes.CurrentTask(), nullptr);
}

}  // namespace
