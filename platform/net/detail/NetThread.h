#pragma once
// The library's network thread: one Asio I/O context, started on first use,
// that runs every connection, timer and reply of every client and socket.
// Socket events are raised on it. It never touches game state.
namespace boost::asio {
class io_context;
}

namespace engine::net::detail {

class NetThread {
 public:
  static boost::asio::io_context& Context();
  static bool IsCurrent();
};

}  // namespace engine::net::detail
