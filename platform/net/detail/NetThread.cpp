#include "platform/net/detail/NetThread.h"

#include <openssl/ssl.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <exception>
#include <optional>
#include <thread>

#include "platform/engine/core/Log.h"

namespace engine::net::detail {
namespace {

struct Runner {
  boost::asio::io_context context{1};
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{context.get_executor()};
  std::thread thread;

  Runner() {
    // OpenSSL first, so that its clean-up at exit comes after this thread has
    // ended (and has released its per-thread state).
    OPENSSL_init_ssl(0, nullptr);
    thread = std::thread([this] {
      for (;;) {
        try {
          context.run();
          return;
        } catch (const std::exception& e) {
          // A handler's failure must not end the thread every connection runs on.
          Log::Exception(e);
        }
      }
    });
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
