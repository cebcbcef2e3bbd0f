#include "platform/engine/async/MainThread.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
  std::thread::id owner = std::this_thread::get_id();
};

Queue& Q() {
  static Queue queue;
  return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  q.items.push_back(std::move(work));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> items;
  {
    auto& q = Q();
    std::lock_guard lock(q.mutex);
    items.swap(q.items);
  }
  for (auto& item : items) {
    try {
      item();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == Q().owner; }

void MainThread::Claim() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  q.owner = std::this_thread::get_id();
}

size_t MainThread::PendingCount() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  return q.items.size();
}

}  // namespace engine
