#pragma once
// HTTP/1.1 and WebSocket on one loopback port, served by one network thread.
#include <cstddef>
#include <functional>
#include <memory>

namespace DevServer {

class INetworkHandler;
class ServerLog;

class NetworkServer {
 public:
  // A socket is closed when more than `maxOutgoingMessages` messages or
  // `maxOutgoingBytes` bytes wait to be sent to it (its client does not read).
  NetworkServer(INetworkHandler& handler, ServerLog& log, size_t maxMessageBytes, size_t maxOutgoingMessages = 64,
                size_t maxOutgoingBytes = 1 << 20);
  ~NetworkServer();

  // Listens on 127.0.0.1:port (0 picks a free one) and starts the thread;
  // answers the bound port. Throws std::runtime_error when the port cannot be had.
  int Start(int port);
  // Closes every connection and joins the thread.
  void Stop();
  // Runs the action on the network thread after the delay (0: as soon as it can).
  void Post(double delaySeconds, std::function<void()> action);
  // Runs on the network thread whenever it is about to sleep for want of
  // work. Set before Start.
  void SetIdleHandler(std::function<void()> idle);
  struct Impl;  // the connections' view of the server, in the source file

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace DevServer
