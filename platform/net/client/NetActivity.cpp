/*
 * Counts outstanding work through tokens: making one registers it in a shared counter, and its
 * deleter removes it and wakes the waiters when the last copy goes. Open-ended tokens raise
 * pending; timed ones store a deadline and stop counting once it passes, even if still held. One
 * mutex guards both.
 */
#include "platform/net/client/NetActivity.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace engine::net {
namespace {

using Clock = std::chrono::steady_clock;

struct Counter {
  std::mutex mutex;
  std::condition_variable idle;
  int pending = 0;
  std::multiset<Clock::time_point> deadlines;  // of the tokens that count for a while

  // With the mutex held.
  int Counting(Clock::time_point now) const {
    // A deadline equal to now no longer counts: with pending 1, deadlines 5 and 8 and now 5, the
    // result is 2.
    return pending + static_cast<int>(std::distance(deadlines.upper_bound(now), deadlines.end()));
  }
};

Counter& C() {
  static Counter counter;
  return counter;
}

}  // namespace

std::shared_ptr<void> NetActivity::Begin() {
  Counter& c = C();
  {
    std::lock_guard lock(c.mutex);
    ++c.pending;
  }
  // A shared_ptr runs its deleter even for a null pointer, so no object has to be allocated for
  // the token to point at.
  return std::shared_ptr<void>(nullptr, [](void*) {
    Counter& c = C();
    std::lock_guard lock(c.mutex);
    --c.pending;
    c.idle.notify_all();
  });
}

std::shared_ptr<void> NetActivity::BeginFor(double maxSeconds) {
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, maxSeconds)));
  Counter& c = C();
  {
    std::lock_guard lock(c.mutex);
    c.deadlines.insert(deadline);
  }
  return std::shared_ptr<void>(nullptr, [deadline](void*) {
    Counter& c = C();
    std::lock_guard lock(c.mutex);
    // Erasing by iterator removes one entry; erasing by value would also drop other tokens with
    // the same deadline.
    c.deadlines.erase(c.deadlines.find(deadline));
    c.idle.notify_all();
  });
}

int NetActivity::Pending() {
  Counter& c = C();
  std::lock_guard lock(c.mutex);
  return c.Counting(Clock::now());
}

bool NetActivity::WaitIdle(double maxSeconds) {
  Counter& c = C();
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, maxSeconds)));
  std::unique_lock lock(c.mutex);
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (c.Counting(now) == 0) return true;
    if (now >= end) return false;
    // Wake at a release, or when the next timed token stops counting.
    Clock::time_point next = end;
    // While an open-ended token is held, no expiry can bring the count to 0, so only a release or
    // the end matters.
    if (c.pending == 0) {
      const auto expiring = c.deadlines.upper_bound(now);
      if (expiring != c.deadlines.end()) next = std::min(next, *expiring);
    }
    c.idle.wait_until(lock, next);
  }
}

}  // namespace engine::net
