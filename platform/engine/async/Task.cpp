/*
 * Completes tasks and hands waiting coroutines to the timers. Complete calls CompleteHere directly
 * on the main thread and posts it there from any other. CompleteHere marks the task done, resumes
 * the waiters and then runs the callbacks.
 */
#include "platform/engine/async/Task.h"

#include "platform/engine/async/MainThread.h"
#include "platform/engine/async/Resumption.h"
#include "platform/engine/async/Timers.h"
#include "platform/engine/async/Worker.h"
#include "platform/engine/core/Log.h"

namespace engine {

using detail::Resumption;

namespace detail {

void TaskStateBase::Complete() {
  if (MainThread::IsMainThread()) {
    CompleteHere();
    return;
  }
  // The state stays alive until the main thread runs the continuation.
  MainThread::Post([self = shared_from_this()] { self->CompleteHere(); });
}

void TaskStateBase::CompleteHere() {
  // Set first, so a resumed waiter that awaits this task again goes straight on instead of joining
  // a list that has already been taken.
  done = true;
  auto resumed = std::move(waiters);
  waiters.clear();
  auto then = std::move(callbacks);
  callbacks.clear();
  if (error && resumed.empty() && then.empty() && !observed) {
    try {
      std::rethrow_exception(error);
    } catch (const TaskCanceledException&) {
    } catch (const std::exception& e) {
      Log::Error(std::string("Unhandled exception in an asynchronous task: ") + e.what());
    } catch (...) {
      Log::Error("Unhandled exception in an asynchronous task");
    }
  }
  for (auto h : resumed) h.resume();
  for (auto& cb : then) {
    try {
      cb();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

void TaskStateBase::RethrowIfFaulted() const {
  if (error) std::rethrow_exception(error);
}

void PostToWorker(std::function<void()> job) { Worker::Post(std::move(job)); }
void PostToMain(std::function<void()> work) { MainThread::Post(std::move(work)); }

}  // namespace detail

// Timers::Clear recognises the Resumption type and runs it; a plain lambda would be dropped.
void Delay::await_suspend(std::coroutine_handle<> h) const { Timers::After(seconds, Resumption{h}); }

void Yield::await_suspend(std::coroutine_handle<> h) const { Timers::After(0, Resumption{h}); }

namespace {
struct Poll {
  std::function<bool()> condition;
  std::coroutine_handle<> handle;
};
void SchedulePoll(std::shared_ptr<Poll> poll) {
  // Each failed check adds a new zero-delay timer, which Timers::Tick leaves for the next frame,
  // so the condition is tested once per frame.
  Timers::After(0, [poll] {
    if (poll->condition()) poll->handle.resume();
    else SchedulePoll(poll);
  });
}
}  // namespace

void WaitUntilAsync::await_suspend(std::coroutine_handle<> h) const {
  SchedulePoll(std::make_shared<Poll>(Poll{condition, h}));
}

}  // namespace engine
