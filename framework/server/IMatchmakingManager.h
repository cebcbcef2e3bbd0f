#pragma once
// Realtime matches: join, leave and match messages, with their events.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/core/Event.h"

namespace GameServer {

class ISocket;

struct MatchState {
  std::string matchId;
  int64_t opCode = 0;
  std::string state;  // the message text
  std::string senderUserId;
};

class IMatchmakingManager {
 public:
  virtual ~IMatchmakingManager() = default;
  virtual void UpdateFrom(std::shared_ptr<ISocket> socket) = 0;
  virtual void SendJoin(const std::string& matchId) = 0;
  virtual void SendLeave(const std::string& matchId) = 0;
  virtual void SendMatchState(const std::string& matchId, int64_t opCode, const std::string& state) = 0;

  // Raised on the client library's receive thread; subscribers only record what arrived.
  engine::Event<const MatchState&> OnMatchState;
  engine::Event<> OnSocketUpdated;
};

}  // namespace GameServer
