#pragma once
// One open realtime socket, as the server's logic sees it. Used on the
// network thread only.
#include <string>

namespace DevServer {

class ISocketConnection {
 public:
  virtual ~ISocketConnection() = default;
  // Queues a text frame.
  virtual void Send(std::string text) = 0;
  // Sends what is queued, then closes the socket.
  virtual void Close() = 0;
};

}  // namespace DevServer
