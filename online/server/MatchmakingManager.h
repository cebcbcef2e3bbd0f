#pragma once
// The relay between the realtime socket and the game's match users: it
// raises the socket's match events as its own (so subscribers outlive a
// socket replacement), says when the socket was replaced, and sends join,
// leave and match messages on the current socket without awaiting them.
#include <memory>

#include "framework/server/IMatchmakingManager.h"
#include "framework/server/ISocket.h"

namespace GameServer {

class MatchmakingManager : public IMatchmakingManager {
 public:
  explicit MatchmakingManager(std::shared_ptr<ISocket> socket);
  ~MatchmakingManager() override;

  void UpdateFrom(std::shared_ptr<ISocket> socket) override;
  void SendJoin(const std::string& matchId) override;
  void SendLeave(const std::string& matchId) override;
  void SendMatchState(const std::string& matchId, int64_t opCode, const std::string& state) override;

  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  void Subscribe();
  void Unsubscribe();
  void SocketOnReceivedMatchPresence(const MatchPresence& presence);
  void SocketOnReceivedMatchmakerMatched(const MatchmakerMatched& matched);
  void SocketOnReceivedMatchState(const MatchState& state);
  // Runs a send to its end, logging nothing (the sends are fire and forget).
  static engine::Task<> Forget(engine::Task<> send);

  std::shared_ptr<ISocket> _socket;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace GameServer
