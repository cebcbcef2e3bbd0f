/*
 * Drives routines from one suspension to the next. Start takes over the coroutine frame, records
 * an entry and runs the body to its first wait; Tick later resumes the entries whose wait is over,
 * then makes the delayed calls that are due. Stopping and cancelling only mark entries, and Tick
 * removes them from the lists after each pass. The current entry is tracked during a resume so
 * that an awaited child gets its parent's owner.
 */
#include "platform/engine/async/RoutineScheduler.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine {

using detail::RoutineEntry;
using detail::RoutineWaitKind;

RoutineScheduler& RoutineScheduler::Get() {
  static RoutineScheduler scheduler;
  return scheduler;
}

// ---- awaiting inside a routine ----

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = {};
  wait.kind = RoutineWaitKind::ScaledTime;
  // At scaled time 10.0, a wait of 0.5 gives 10.5, and the first Tick at or past that resumes the
  // routine. Zero seconds still suspends until a Tick.
  wait.until = Time::timeAsDouble() + w.seconds;
  return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = {};
  wait.kind = RoutineWaitKind::UnscaledTime;
  wait.until = Time::unscaledTimeAsDouble() + w.seconds;
  return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  wait = {};
  wait.kind = RoutineWaitKind::Frame;
  // Ready wants a strictly greater count, so a routine that suspends in frame 7 is resumed in
  // frame 8 at the earliest.
  wait.frame = Time::frameCount();
  return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  if (w.condition && w.condition()) return {true};
  wait = {};
  wait.kind = RoutineWaitKind::Until;
  wait.condition = std::move(w.condition);
  return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
  // An empty condition counts as false, so there is nothing to wait for.
  if (!w.condition || !w.condition()) return {true};
  wait = {};
  wait.kind = RoutineWaitKind::While;
  wait.condition = std::move(w.condition);
  return {false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Routine&& child) {
  // Runs the child to its first wait inside this call. If it ends there, the parent goes on
  // without suspending. An error in the child is logged by Finish and is not rethrown in the
  // parent.
  auto entry = RoutineScheduler::Get().StartChild(std::move(child));
  if (!entry || entry->done) return {true};
  wait = {};
  wait.kind = RoutineWaitKind::Child;
  wait.child = std::move(entry);
  return {false};
}

bool Coroutine::IsRunning() const {
  auto e = entry_.lock();
  return e && !e->done;
}

// ---- scheduling ----

std::shared_ptr<RoutineEntry> RoutineScheduler::Start(const Behaviour* owner, Routine routine) {
  auto handle = routine.Release();
  if (!handle) return nullptr;
  auto entry = std::make_shared<RoutineEntry>();
  entry->handle = handle;
  entry->owner = owner;
  if (owner) entry->ownerLife = owner->LifeToken();
  // Listed before the first resume, so that StopAll or Clear called from the body finds it.
  entries_.push_back(entry);
  Resume(entry);
  return entry;
}

std::shared_ptr<RoutineEntry> RoutineScheduler::StartChild(Routine routine) {
  const Behaviour* owner = current_ ? current_->owner : nullptr;
  return Start(owner, std::move(routine));
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineEntry>& entry) {
  if (entry->done) return;
  // Resumes nest: when A awaits B, B runs inside A's resume, and current_ must be A again
  // afterwards. The shared copy keeps the entry alive if the lists are cleared meanwhile.
  RoutineEntry* previous = current_;
  auto previousShared = currentShared_;
  current_ = entry.get();
  currentShared_ = entry;
  entry->running = true;
  entry->handle.promise().wait = {};
  entry->handle.resume();
  entry->running = false;
  current_ = previous;
  currentShared_ = previousShared;
  // A stop asked for during the run takes effect only here, since a coroutine may be destroyed
  // only while suspended.
  if (entry->handle.done() || entry->stopRequested) Finish(*entry);
}

void RoutineScheduler::Finish(RoutineEntry& entry) {
  if (entry.done) return;
  // Set before the frame is destroyed, so a Stop called from a destructor in that frame returns at
  // once.
  entry.done = true;
  if (entry.handle) {
    if (auto error = entry.handle.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Log::Exception(e);
      } catch (...) {
        Log::Error("Unknown exception in a routine");
      }
    }
    entry.handle.destroy();
    entry.handle = {};
  }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineEntry>& entry) {
  if (!entry || entry->done) return;
  if (entry->running) {
    entry->stopRequested = true;  // finished when it next suspends
    return;
  }
  Finish(*entry);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) Stop(e);
}

bool RoutineScheduler::Ready(const RoutineEntry& entry) const {
  // The entry must not be done, because Finish destroys the frame that holds this record.
  const auto& w = entry.handle.promise().wait;
  switch (w.kind) {
    case RoutineWaitKind::None: return true;
    case RoutineWaitKind::Frame: return Time::frameCount() > w.frame;
    case RoutineWaitKind::ScaledTime: return Time::timeAsDouble() >= w.until;
    case RoutineWaitKind::UnscaledTime: return Time::unscaledTimeAsDouble() >= w.until;
    case RoutineWaitKind::Until: return w.condition();
    case RoutineWaitKind::While: return !w.condition();
    case RoutineWaitKind::Child: return !w.child || w.child->done;
  }
  return true;
}

void RoutineScheduler::Tick() {
  // Resumed routines may start others and grow entries_, which would invalidate its iterators. New
  // entries have already run to their first wait and are first checked in the next Tick. A parent
  // stands before its child here, so when the child ends in its turn, the parent goes on one Tick
  // later.
  const auto snapshot = entries_;
  for (const auto& entry : snapshot) {
    if (entry->done) continue;
    // The life token is tested because the owner pointer may dangle by now.
    if (entry->owner && entry->ownerLife.expired()) {
      Finish(*entry);
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(*entry);
    } catch (const std::exception& e) {
      Log::Exception(e);
      Finish(*entry);
      continue;
    }
    if (ready) Resume(entry);
  }
  std::erase_if(entries_, [](const auto& e) { return e->done; });

  const double now = Time::timeAsDouble();
  const auto calls = invocations_;
  for (const auto& inv : calls) {
    if (inv->cancelled) continue;
    if (inv->owner && inv->ownerLife.expired()) {
      inv->cancelled = true;
      continue;
    }
    if (now < inv->due) continue;
    // Updated before the call, so a one-shot no longer counts as invoking while it runs. A repeat
    // counts from the due time, not from now: due 2.0, repeat 0.5 and now 2.7 make one call and
    // set due to 2.5, so the next Tick calls again to catch up.
    if (inv->repeat < 0)
      inv->cancelled = true;
    else
      inv->due += inv->repeat > 0 ? inv->repeat : 1e-9;
    try {
      inv->call();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
  std::erase_if(invocations_, [](const auto& i) { return i->cancelled; });
}

void RoutineScheduler::AddInvoke(const Behaviour* owner, std::string name, std::function<void()> call,
                                 double delay, double repeat) {
  auto inv = std::make_shared<Invocation>();
  inv->owner = owner;
  if (owner) inv->ownerLife = owner->LifeToken();
  inv->name = std::move(name);
  inv->call = std::move(call);
  inv->due = Time::timeAsDouble() + std::max(0.0, delay);
  inv->repeat = repeat;
  invocations_.push_back(std::move(inv));
}

void RoutineScheduler::CancelInvoke(const Behaviour* owner, const std::string* name) {
  // Marking instead of erasing lets a Tick in progress, which loops over a copy, skip the call
  // too. A null name matches every call of the owner.
  for (auto& inv : invocations_)
    if (inv->owner == owner && (!name || inv->name == *name)) inv->cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner, const std::string& name) const {
  for (auto& inv : invocations_)
    if (!inv->cancelled && inv->owner == owner && inv->name == name) return true;
  return false;
}

void RoutineScheduler::ForgetOwner(const Behaviour* owner) {
  StopAll(owner);
  CancelInvoke(owner, nullptr);
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) {
    // A running frame cannot be destroyed here; Resume finishes it when it next suspends.
    if (!e->running) Finish(*e);
    else e->stopRequested = true;
  }
  entries_.clear();
  invocations_.clear();
}

}  // namespace engine
