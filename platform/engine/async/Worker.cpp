/*
 * Runs posted jobs one at a time on a thread that the first Post starts. One mutex guards the
 * queue and both flags. Stop lets the queue run empty before the thread ends, and a later Post
 * starts a new one.
 */
#include "platform/engine/async/Worker.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/engine/core/Log.h"

namespace engine {
namespace {

class WorkerThread {
 public:
  ~WorkerThread() { Stop(); }

  void Post(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    jobs_.push_back(std::move(job));
    wake_.notify_one();
  }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    // The queue alone is not enough, as a job leaves it before it runs.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  }

  void Stop() {
    {
      std::unique_lock lock(mutex_);
      if (!thread_.joinable()) return;
      stopping_ = true;
      wake_.notify_one();
    }
    // Joined without the lock, which Run needs in order to finish.
    thread_.join();
    std::unique_lock lock(mutex_);
    stopping_ = false;
    thread_ = std::thread();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping with nothing left
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
      // Released during the job so that Post need not wait for it.
      lock.unlock();
      try {
        job();
      } catch (const std::exception& e) {
        Log::Exception(e);
      }
      lock.lock();
      busy_ = false;
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  std::thread thread_;
  bool busy_ = false;
  bool stopping_ = false;
};

WorkerThread& W() {
  static WorkerThread worker;
  return worker;
}

}  // namespace

void Worker::Post(std::function<void()> job) { W().Post(std::move(job)); }
void Worker::WaitIdle() { W().WaitIdle(); }
void Worker::Shutdown() { W().Stop(); }

}  // namespace engine
