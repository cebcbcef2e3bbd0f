#pragma once
// The library's network thread: one Asio I/O context, started on first use,
// that runs every connection, timer and reply of every client and socket.
// Socket events are raised on it. It never touches game state.
//
// The engine's shutdown ends every HTTP call and socket still alive as a
// lost connection, so that each caller's task completes before the main
// loop is gone; from then until the engine's next reset, new calls and
// connections fail at once.
#include <memory>

namespace boost::asio {
class io_context;
}

namespace engine::net::detail {

// What a caller may be waiting on: an HTTP call, a socket.
class Endable {
 public:
  virtual ~Endable() = default;
  // On the network thread: fails what is under way as a lost connection.
  virtual void EndForShutdown() = 0;
};

class NetThread {
 public:
  static constexpr const char* ShutdownReason = "The game is quitting.";

  static boost::asio::io_context& Context();
  static bool IsCurrent();
  // Ended at the engine's shutdown, unless gone by then. Any thread.
  static void Track(const std::shared_ptr<Endable>& endable);
  // From the engine's shutdown until its next reset. Any thread.
  static bool ShuttingDown();
};

}  // namespace engine::net::detail
