#pragma once
// The bare loopback WebSocket echo the client's round trip is measured
// against: a plain Beast server that sends every text message back (a thread
// per connection), and a plain Beast client that writes a message and reads
// the answer. Neither does anything but move the bytes.
#include <memory>
#include <string>

namespace bench_support {

class EchoServer {
 public:
  EchoServer();
  ~EchoServer();
  EchoServer(const EchoServer&) = delete;
  EchoServer& operator=(const EchoServer&) = delete;
  int port() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class EchoClient {
 public:
  explicit EchoClient(int port);
  ~EchoClient();
  EchoClient(const EchoClient&) = delete;
  EchoClient& operator=(const EchoClient&) = delete;
  // Writes `message` and reads the answer.
  void RoundTrip(const std::string& message);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A token the echo never checks: a JWT whose payload the client can read.
std::string EchoToken();

}  // namespace bench_support
