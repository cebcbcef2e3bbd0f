#include "platform/net/client/NetActivity.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine::net {
namespace {

struct Counter {
  std::mutex mutex;
  std::condition_variable idle;
  int pending = 0;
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
  return std::shared_ptr<void>(nullptr, [](void*) {
    Counter& c = C();
    std::lock_guard lock(c.mutex);
    if (--c.pending == 0) c.idle.notify_all();
  });
}

int NetActivity::Pending() {
  Counter& c = C();
  std::lock_guard lock(c.mutex);
  return c.pending;
}

bool NetActivity::WaitIdle(double maxSeconds) {
  Counter& c = C();
  std::unique_lock lock(c.mutex);
  return c.idle.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return c.pending == 0; });
}

}  // namespace engine::net
