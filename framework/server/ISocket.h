#pragma once
// The realtime socket as the command messenger and the match relay use it.
// Its events are raised on the main thread, in arrival order; a socket that
// was replaced (Unhook) raises nothing more.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/server/IMatchmakingManager.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/core/Event.h"

namespace GameServer {

// The answer of a socket command: the id the server echoes and its payload.
struct SocketRpcReply {
  std::string id;
  std::string payload;
};

// A notification the server pushed.
struct SocketNotification {
  std::string id;
  std::string subject;
  std::string content;
  int code = 0;
  std::string senderId;
  std::string createTime;
  bool persistent = false;
};

// Data of a stream the server pushed.
struct SocketStreamData {
  std::string subject;
  std::string data;
};

// An error pushed by the server or a broken connection.
struct SocketError {
  std::string kind;
  std::string message;
};

class ISocket {
 public:
  virtual ~ISocket() = default;

  virtual bool IsConnected() const = 0;
  // A socket command; a failed send or wait throws the client library's
  // socket failure.
  virtual engine::Task<SocketRpcReply> RpcAsync(std::string id, std::string payload) = 0;
  virtual engine::Task<> JoinMatchAsync(std::string matchId) = 0;
  virtual engine::Task<> LeaveMatchAsync(std::string matchId) = 0;
  virtual engine::Task<> SendMatchStateAsync(std::string matchId, int64_t opCode, std::string state) = 0;
  virtual engine::Task<> CloseAsync() = 0;
  // Stops every event of this socket (it is being replaced).
  virtual void Unhook() = 0;

  engine::Event<> Connected;
  engine::Event<> Closed;
  engine::Event<const SocketError&> ReceivedError;
  engine::Event<const MatchState&> ReceivedMatchState;
  engine::Event<const MatchPresence&> ReceivedMatchPresence;
  engine::Event<const MatchmakerMatched&> ReceivedMatchmakerMatched;
  engine::Event<const SocketNotification&> ReceivedNotification;
  engine::Event<const SocketStreamData&> ReceivedStreamState;
};

}  // namespace GameServer
