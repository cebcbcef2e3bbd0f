#include "platform/net/detail/NetThread.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/engine/async/MainThread.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"

namespace engine::net::detail {
namespace {

constexpr std::chrono::microseconds kPollAfterWork{250};
// How long the shutdown waits for this thread to have ended everything.
constexpr std::chrono::seconds kEndWait{5};

struct Runner {
  boost::asio::io_context context{1};
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{context.get_executor()};
  std::thread thread;

  Runner() {
    // OpenSSL first, so that its clean-up at exit comes after this thread has
    // ended (and has released its per-thread state).
    OPENSSL_init_ssl(0, nullptr);
    // The main thread's queue, which this thread posts to, likewise: made
    // first, it goes after this thread at exit.
    (void)MainThread::PendingCount();
    Engine::AddShutdownHook([this] { EndAll(); });
    Engine::AddResetHook([this] { ending = false; });
    thread = std::thread([this] {
      for (;;) {
        try {
          Run();
          return;
        } catch (const std::exception& e) {
          // A handler's failure must not end the thread every connection runs on.
          Log::Exception(e);
        }
      }
    });
  }
  // Handlers as they come. After work the thread polls for a short while
  // before it sleeps, so that the answer to a request just sent, or the
  // main thread's next request, is taken without a wake-up. Polling pays
  // only while the work comes within it (on a busy machine it comes later,
  // and the polling only takes the processor from others): woken after a
  // poll that found nothing, the thread sleeps at once until more work is
  // found waiting, or for a new try every 16th time.
  void Run() {
    using Clock = std::chrono::steady_clock;
    auto lastWork = Clock::now();
    bool polling = true;
    int sleeps = 0;
    while (!context.stopped()) {
      if (context.poll() > 0) {
        lastWork = Clock::now();
        polling = true;
        continue;
      }
      if (context.stopped()) return;
      if (polling && Clock::now() - lastWork < kPollAfterWork) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
        continue;
      }
      if (context.run_one() == 0) return;
      lastWork = Clock::now();
      polling = ++sleeps % 16 == 0;
    }
  }

  void Track(const std::shared_ptr<Endable>& endable) {
    std::lock_guard lock(mutex);
    if (tracked.size() >= pruneAt) {
      std::erase_if(tracked, [](const std::weak_ptr<Endable>& e) { return e.expired(); });
      pruneAt = std::max<size_t>(64, 2 * tracked.size());
    }
    tracked.push_back(endable);
  }

  // The shutdown hook (main thread): everything alive is ended on this
  // thread, whose failures post the callers' completions; the hook returns
  // once that has run. Again at each round of the shutdown, for the calls
  // made meanwhile (which fail at once).
  void EndAll() {
    ending = true;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    boost::asio::post(context, [this, done] {
      std::vector<std::shared_ptr<Endable>> live;
      {
        std::lock_guard lock(mutex);
        std::erase_if(tracked, [](const std::weak_ptr<Endable>& e) { return e.expired(); });
        for (const auto& weak : tracked)
          if (auto endable = weak.lock()) live.push_back(std::move(endable));
      }
      for (const auto& endable : live) {
        try {
          endable->EndForShutdown();
        } catch (const std::exception& e) {
          Log::Exception(e);
        }
      }
      done->set_value();
    });
    if (ended.wait_for(kEndWait) != std::future_status::ready)
      Log::Warning("The network thread did not end its calls in time for the shutdown.");
  }

  std::atomic<bool> ending{false};
  std::mutex mutex;
  std::vector<std::weak_ptr<Endable>> tracked;
  size_t pruneAt = 64;

  ~Runner() {
    work.reset();
    context.stop();
    if (thread.joinable()) thread.join();
  }
};

Runner& Get() {
  static Runner runner;
  return runner;
}

}  // namespace

boost::asio::io_context& NetThread::Context() { return Get().context; }

bool NetThread::IsCurrent() { return Get().thread.get_id() == std::this_thread::get_id(); }

void NetThread::Track(const std::shared_ptr<Endable>& endable) { Get().Track(endable); }

bool NetThread::ShuttingDown() { return Get().ending.load(std::memory_order_relaxed); }

}  // namespace engine::net::detail
