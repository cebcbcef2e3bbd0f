#pragma once
// A socket the test answers by hand: each command waits until the test
// replies to it or fails it; the events are raised by the test.
#include <deque>
#include <string>
#include <vector>

#include "framework/server/ISocket.h"
#include "platform/engine/async/Task.h"
#include "platform/net/realtime/SocketException.h"

namespace online_test {

class FakeSocket : public GameServer::ISocket {
 public:
  struct Call {
    std::string id, payload;
    engine::TaskCompletionSource<GameServer::SocketRpcReply> reply;
  };
  bool connected = true;
  std::deque<Call> calls;
  std::vector<std::string> sent;  // match sends: "join id", "leave id", "state id op text"
  bool closed = false, unhooked = false;

  bool IsConnected() const override { return connected; }
  engine::Task<GameServer::SocketRpcReply> RpcAsync(std::string id, std::string payload) override {
    calls.push_back({std::move(id), std::move(payload), {}});
    return calls.back().reply.GetTask();
  }
  engine::Task<> JoinMatchAsync(std::string matchId) override {
    sent.push_back("join " + matchId);
    return engine::Task<>::CompletedTask();
  }
  engine::Task<> LeaveMatchAsync(std::string matchId) override {
    sent.push_back("leave " + matchId);
    return engine::Task<>::FromException(std::make_exception_ptr(
        engine::net::SocketException(engine::net::SocketErrorKind::Closed, "gone")));
  }
  engine::Task<> SendMatchStateAsync(std::string matchId, int64_t opCode, std::string state) override {
    sent.push_back("state " + matchId + " " + std::to_string(opCode) + " " + state);
    return engine::Task<>::CompletedTask();
  }
  engine::Task<> CloseAsync() override {
    closed = true;
    return engine::Task<>::CompletedTask();
  }
  void Unhook() override { unhooked = true; }

  // Answers the oldest waiting command with the id the server echoes.
  void Reply(const std::string& payload, const std::string& echoedId = "") {
    Call call = std::move(calls.front());
    calls.pop_front();
    call.reply.TrySetResult(GameServer::SocketRpcReply{echoedId.empty() ? call.id : echoedId, payload});
  }
  void Fail(engine::net::SocketErrorKind kind, const std::string& message) {
    Call call = std::move(calls.front());
    calls.pop_front();
    call.reply.TrySetException(std::make_exception_ptr(engine::net::SocketException(kind, message)));
  }
};

}  // namespace online_test
