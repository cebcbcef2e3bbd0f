#include "platform/engine/async/MainThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/core/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// How long WaitForWork watches the queue before it sleeps.
constexpr std::chrono::microseconds kWatch{200};

struct Queue {
  std::mutex mutex;
  std::condition_variable posted;
  std::vector<std::function<void()>> items;
  std::atomic<size_t> count{0};  // items.size(), for the waiter's watch
  int sleepers = 0;              // threads asleep in WaitForWork
  std::thread::id owner = std::this_thread::get_id();
};

Queue& Q() {
  static Queue queue;
  return queue;
}

// One turn of a watch: the processor told that this thread only waits.
void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  auto& q = Q();
  bool wake = false;
  {
    std::lock_guard lock(q.mutex);
    q.items.push_back(std::move(work));
    q.count.store(q.items.size(), std::memory_order_release);
    wake = q.sleepers > 0;
  }
  if (wake) q.posted.notify_all();
}

void MainThread::Drain() {
  std::vector<std::function<void()>> items;
  {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    items.swap(q.items);
    q.count.store(0, std::memory_order_release);
  }
  for (auto& item : items) {
    try {
      item();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

bool MainThread::WaitForWork(double maxSeconds) {
  auto& q = Q();
  const Clock::time_point start = Clock::now();
  const auto wait = std::chrono::duration<double>(maxSeconds > 0 ? maxSeconds : 0);
  const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(wait);
  // Watching pays only while the work comes within the watch (on a busy
  // machine it comes later, and the watch only takes the processor from the
  // thread that will post): after a watch that saw nothing the waits sleep at
  // once, and every 16th of them watches again.
  static std::atomic<int> sleepsSinceMiss{-1};  // -1: the last watch saw work
  const int since = sleepsSinceMiss.load(std::memory_order_relaxed);
  if (since < 0 || (since + 1) % 16 == 0) {
    const Clock::time_point watchEnd = std::min(end, start + kWatch);
    bool seen = false;
    while (!(seen = q.count.load(std::memory_order_acquire) != 0) && Clock::now() < watchEnd) Relax();
    if (seen) {
      sleepsSinceMiss.store(-1, std::memory_order_relaxed);
      return true;
    }
    if (watchEnd == start + kWatch) sleepsSinceMiss.store(0, std::memory_order_relaxed);
  } else {
    sleepsSinceMiss.store(since + 1, std::memory_order_relaxed);
  }
  std::unique_lock lock(q.mutex);
  ++q.sleepers;
  q.posted.wait_until(lock, end, [&] { return !q.items.empty(); });
  --q.sleepers;
  return !q.items.empty();
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == Q().owner; }

void MainThread::Claim() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  q.owner = std::this_thread::get_id();
}

size_t MainThread::PendingCount() { return Q().count.load(std::memory_order_acquire); }

}  // namespace engine
