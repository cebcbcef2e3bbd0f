/*
 * Runs coroutines, timed invokes, tasks and work posted between threads, then checks what has
 * happened after each manual advance of the engine. Nothing here sleeps for real time: Step,
 * RunFrames and RunFor move frames and seconds forward, so a test stops just short of a deadline
 * and then just past it. Runner supplies the routines and tasks and records its progress in seen;
 * other tests report through local flags. The threaded tests join or wait for the other thread
 * before stepping, which makes the order of events fixed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class AsyncTest : public testing_support::EngineTest {};

struct Runner : Behaviour {
  std::vector<std::string> seen;
  Routine Blink() {
    seen.push_back("start");
    co_await NextFrame{};
    seen.push_back("frame");
    co_await WaitForSeconds(0.5f);
    seen.push_back("half");
    co_await Child();
    seen.push_back("after child");
  }
  Routine Child() {
    seen.push_back("child");
    co_await WaitForSecondsRealtime(1.0f);
    seen.push_back("child done");
  }
  Task<int> Compute(double seconds) {
    co_await Delay(seconds);
    co_return 42;
  }
  Task<int> Chain() {
    const int v = co_await Compute(0.1);
    seen.push_back("chained");
    co_return v + 1;
  }
};

TEST_F(AsyncTest, RoutinesWaitFramesSecondsAndChildren) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  // The body runs up to its first co_await inside this call, so "start" is recorded before a frame
  // has passed.
  r->StartCoroutine(r->Blink());
  EXPECT_EQ(r->seen, (std::vector<std::string>{"start"}));
  Engine::Step();
  EXPECT_EQ(r->seen.back(), "frame");
  // The half-second wait begins at the step above: 0.45 s falls short, and 0.1 s more makes 0.55
  // s. "half" and "child" are then recorded in one resume, which is why the last entry is "child".
  // The child's own 1 s wait needs the further 1.05 s.
  Engine::RunFor(0.45);
  EXPECT_EQ(r->seen.back(), "frame");
  Engine::RunFor(0.1);
  EXPECT_EQ(r->seen.back(), "child");
  Engine::RunFor(1.05);
  EXPECT_EQ(r->seen.back(), "after child");
}

TEST_F(AsyncTest, ScaledWaitsFollowTheTimeScale) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  // At half speed a 1 s scaled wait takes 2 s of engine running: 1.5 s gives 0.75 scaled seconds,
  // and 2.1 s gives 1.05.
  Time::SetTimeScale(0.5f);
  // The pointer is a parameter and not a capture: parameters are copied into the coroutine frame,
  // while this temporary closure is gone once the statement ends.
  r->StartCoroutine([](Runner* self) -> Routine {
    co_await WaitForSeconds(1.0f);
    self->seen.push_back("scaled");
  }(r));
  Engine::RunFor(1.5);
  EXPECT_TRUE(r->seen.empty());
  Engine::RunFor(0.6);
  EXPECT_EQ(r->seen, (std::vector<std::string>{"scaled"}));
}

TEST_F(AsyncTest, RoutinesStopWithTheirObject) {
  auto* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  std::vector<std::string>* seen = &r->seen;
  // A local flag, not a Runner field, because the component no longer exists at the last check.
  bool resumed = false;
  r->StartCoroutine([](bool* flag) -> Routine {
    co_await WaitForSeconds(0.2f);
    *flag = true;
  }(&resumed));
  // Switching the object straight back on shows that a stopped routine is not picked up again on
  // reactivation.
  go->SetActive(false);
  go->SetActive(true);
  Engine::RunFor(0.5);
  EXPECT_FALSE(resumed) << "deactivating stops routines";
  // The first routine is already stopped, so a fresh one is needed for the destruction to have
  // something to stop.
  r->StartCoroutine([](bool* flag) -> Routine {
    co_await WaitForSeconds(0.2f);
    *flag = true;
  }(&resumed));
  Object::Destroy(go);
  Engine::RunFor(0.5);
  EXPECT_FALSE(resumed);
  (void)seen;
}

TEST_F(AsyncTest, InvokeRepeatingRunsAfterTheDelayThenEveryInterval) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  int calls = 0;
  r->InvokeRepeating("Hold", [&] { ++calls; }, 0.5f, 0.1f);
  // Ending at 0.75 s, midway between the calls due at 0.7 and 0.8, keeps small rounding in the
  // summed 0.01 s steps from changing the count.
  Engine::RunFor(0.75, 0.01);
  EXPECT_EQ(calls, 3);  // 0.5, 0.6, 0.7
  EXPECT_TRUE(r->IsInvoking("Hold"));
  r->CancelInvoke("Hold");
  Engine::RunFor(0.5, 0.01);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(r->IsInvoking("Hold"));
}

TEST_F(AsyncTest, TasksResumeOnTheMainThreadAndChain) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  Task<int> t = r->Chain();
  EXPECT_FALSE(t.IsCompleted());
  // Compute needs 0.1 s and gives 42; Chain resumes with it, records "chained" and returns 42 + 1
  // = 43.
  Engine::RunFor(0.2);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), 43);
  EXPECT_EQ(r->seen, (std::vector<std::string>{"chained"}));
}

TEST_F(AsyncTest, TaskOfADestroyedOwnerIsDroppedQuietly) {
  auto* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  Task<int> t = r->Chain();
  Object::Destroy(go);
  // Well past the 0.1 s delay, so the task would have finished had its owner lived. Cancellation
  // counts as faulted and is thrown by Result, but leaves no log entry.
  Engine::RunFor(0.3);
  EXPECT_TRUE(t.IsFaulted());
  EXPECT_THROW(t.Result(), TaskCanceledException);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AsyncTest, UnobservedTaskErrorsAreLogged) {
  // A coroutine lambda is kept in a variable: its frame refers to the
  // closure, which must outlive the task.
  auto body = []() -> Task<> {
    co_await Yield{};
    throw std::runtime_error("lost in a task");
  };
  // The returned task is discarded, so no caller can ever read the exception and the log is where
  // it must show up.
  body();
  Engine::RunFrames(2);
  EXPECT_TRUE(log.ContainsFragment("lost in a task"));
}

TEST_F(AsyncTest, CompletionFromAnotherThreadResumesOnTheMainThread) {
  TaskCompletionSource<std::string> source;
  std::thread::id resumedOn;
  auto body = [&]() -> Task<std::string> {
    std::string v = co_await source.GetTask();
    resumedOn = std::this_thread::get_id();
    co_return v;
  };
  auto waiter = body();
  std::thread other([&] { source.TrySetResult(std::string("reply")); });
  // After the join the result is certainly set, yet the waiter is still pending: setting it queues
  // the continuation and does not run it on the setting thread.
  other.join();
  EXPECT_FALSE(waiter.IsCompleted()) << "delivered at the next frame";
  Engine::Step();
  ASSERT_TRUE(waiter.IsCompleted());
  EXPECT_EQ(waiter.Result(), "reply");
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(AsyncTest, TheMainThreadWaitsForWorkPostedFromAnotherThread) {
  EXPECT_FALSE(MainThread::WaitForWork(0)) << "nothing posted: no wait at all";
  MainThread::Post([] {});
  EXPECT_TRUE(MainThread::WaitForWork(0)) << "work already there";
  MainThread::Drain();
  EXPECT_EQ(MainThread::PendingCount(), 0u);
  // Posted while the main thread waits (watching the queue, or asleep once the watch is over).
  for (int round = 0; round < 3; ++round) {
    // The posted work refers to this round's flag, so it has to be drained before the flag goes
    // out of scope.
    std::atomic<bool> ran{false};
    std::thread other([&] { MainThread::Post([&] { ran = true; }); });
    EXPECT_TRUE(MainThread::WaitForWork(30));
    other.join();
    EXPECT_FALSE(ran) << "the wait only tells; Drain runs the work";
    MainThread::Drain();
    EXPECT_TRUE(ran);
  }
}

TEST_F(AsyncTest, WorkerJobsResumeOnTheMainThread) {
  std::atomic<bool> ranElsewhere{false};
  const auto main = std::this_thread::get_id();
  auto body = [&]() -> Task<int> {
    int v = co_await RunOnWorker([&] {
      ranElsewhere = std::this_thread::get_id() != main;
      return 7;
    });
    // EXPECT and not ASSERT, because ASSERT macros contain a plain return, which a coroutine may
    // not have.
    EXPECT_EQ(std::this_thread::get_id(), main);
    co_return v * 2;
  };
  auto t = body();
  // Waiting for the worker first guarantees that the single step below finds the job done and can
  // resume the task: 7 * 2 = 14.
  Worker::WaitIdle();
  Engine::Step();
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), 14);
  EXPECT_TRUE(ranElsewhere);
}

TEST_F(AsyncTest, WaitUntilPollsEachFrame) {
  bool flag = false;
  auto body = [&]() -> Task<> { co_await WaitUntilAsync([&] { return flag; }); };
  auto t = body();
  Engine::RunFrames(3);
  EXPECT_FALSE(t.IsCompleted());
  flag = true;
  Engine::Step();
  EXPECT_TRUE(t.IsCompleted());
}

// Sets its flag when destroyed: shows whether a coroutine frame was freed.
struct FrameProbe {
  bool* destroyed;
  ~FrameProbe() { *destroyed = true; }
};

Task<int> WaitAndAdd(bool* destroyed) {
  FrameProbe probe{destroyed};
  // Far longer than the two frames the test runs, so the frame is still suspended on a timer when
  // the engine is reset.
  co_await Delay(5);
  co_return 1;
}

Task<int> AwaitTheWait(bool* inner, bool* outer) {
  FrameProbe probe{outer};
  int v = co_await WaitAndAdd(inner);
  co_return v + 1;
}

TEST_F(AsyncTest, AResetUnwindsTasksWaitingOnTimersInsteadOfLeakingThem) {
  bool inner = false;
  // The flags live outside the inner block because the probes write to them during the reset,
  // after the task handle is gone.
  bool outer = false;
  {
    Task<int> t = AwaitTheWait(&inner, &outer);
    Engine::RunFrames(2);
    EXPECT_FALSE(t.IsCompleted());
  }
  Engine::Reset();
  EXPECT_TRUE(inner);
  EXPECT_TRUE(outer);
}

}  // namespace
