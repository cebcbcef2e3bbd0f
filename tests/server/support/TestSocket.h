#pragma once
// A realtime socket of the tests. Requests get a cid and wait for the reply of
// that cid; pushes that arrive meanwhile are kept in order for Next().
#include <chrono>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace server_test {

using Json = nlohmann::json;

class TestSocket {
 public:
  ~TestSocket();
  // The socket, or nothing; `status` gets the HTTP status of a refused upgrade.
  static std::unique_ptr<TestSocket> Open(int port, const std::string& query, int* status = nullptr);

  void SendText(const std::string& text);
  // False once the connection is gone.
  bool TrySendText(const std::string& text);
  void SendBinary(const std::string& bytes);
  // Sends the envelope with the next cid and waits for its reply.
  Json Request(Json envelope);
  // The next message without a cid (or any message, when `anything`); nothing when none comes in time.
  std::optional<Json> Next(std::chrono::milliseconds wait = std::chrono::seconds(5));
  // True when the server closed the socket within the wait.
  bool ClosedByServer(std::chrono::milliseconds wait = std::chrono::seconds(5));

 private:
  struct Impl;
  explicit TestSocket(std::unique_ptr<Impl> impl);
  std::optional<Json> Read(std::chrono::milliseconds wait);

  std::unique_ptr<Impl> impl_;
  std::deque<Json> pushes_;
  int nextCid_ = 1;
};

}  // namespace server_test
