#include "platform/net/detail/NetThread.h"

#include <openssl/ssl.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <exception>
#include <optional>
#include <thread>

#include "platform/engine/async/MainThread.h"
#include "platform/engine/core/Log.h"

namespace engine::net::detail {
namespace {

constexpr std::chrono::microseconds kPollAfterWork{250};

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

}  // namespace engine::net::detail
