/*
 * Relays match events from the current socket to this object's own events and sends match requests
 * on that socket. Subscribe and Unsubscribe must stay mirror images, because both the destructor
 * and UpdateFrom rely on them to leave no handler behind. A null socket is allowed: nothing is
 * subscribed and sends are dropped silently.
 */
#include "online/server/MatchmakingManager.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"

namespace GameServer {

MatchmakingManager::MatchmakingManager(std::shared_ptr<ISocket> socket) : _socket(std::move(socket)) {
  Subscribe();
}

// The handlers are bound to this object, while the shared socket may live on and would otherwise
// call into freed memory.
MatchmakingManager::~MatchmakingManager() { Unsubscribe(); }

void MatchmakingManager::Subscribe() {
  if (!_socket) return;
  _socket->ReceivedMatchmakerMatched += engine::Bind<&MatchmakingManager::SocketOnReceivedMatchmakerMatched>(this);
  _socket->ReceivedMatchPresence += engine::Bind<&MatchmakingManager::SocketOnReceivedMatchPresence>(this);
  _socket->ReceivedMatchState += engine::Bind<&MatchmakingManager::SocketOnReceivedMatchState>(this);
}

void MatchmakingManager::Unsubscribe() {
  if (!_socket) return;
  _socket->ReceivedMatchmakerMatched -= engine::Bind<&MatchmakingManager::SocketOnReceivedMatchmakerMatched>(this);
  _socket->ReceivedMatchPresence -= engine::Bind<&MatchmakingManager::SocketOnReceivedMatchPresence>(this);
  _socket->ReceivedMatchState -= engine::Bind<&MatchmakingManager::SocketOnReceivedMatchState>(this);
}

void MatchmakingManager::UpdateFrom(std::shared_ptr<ISocket> socket) {
  // Must run before the swap, since it works on _socket; afterwards the old socket would keep its
  // handlers.
  Unsubscribe();
  _socket = std::move(socket);
  Subscribe();
  // Raised last, so a listener that sends at once already uses the new, subscribed socket.
  OnSocketUpdated.Invoke();
}

void MatchmakingManager::SocketOnReceivedMatchPresence(const MatchPresence& presence) {
  engine::Log::Info(engine::Format("SocketOnReceivedMatchPresence: {0}", presence.ToString()));
  if (OnMatchPresenceEvent.HasHandlers()) OnMatchPresenceEvent.Invoke(presence);
}

void MatchmakingManager::SocketOnReceivedMatchmakerMatched(const MatchmakerMatched& matched) {
  engine::Log::Info(engine::Format("SocketOnReceivedMatchmakerMatched: {0}", matched.ToString()));
  if (OnMatchMakerMatchedEvent.HasHandlers()) OnMatchMakerMatchedEvent.Invoke(matched);
}

void MatchmakingManager::SocketOnReceivedMatchState(const MatchState& state) {
  // The level is checked first to avoid building the text when Info is off.
  if (engine::Log::Wants(engine::LogLevel::Info))
    engine::Log::Info(engine::Format("SocketOnReceivedMatchState: {0}", state.ToString()));
  if (OnMatchState.HasHandlers()) OnMatchState.Invoke(state);
}

// The task is taken by value so that it stays in the coroutine frame until the send ends, long
// after SendJoin and the other callers have returned.
engine::Task<> MatchmakingManager::Forget(engine::Task<> send) {
  try {
    co_await send;
  } catch (const std::exception&) {
    // Not reported: the caller learns of the match through its events.
  }
}

void MatchmakingManager::SendMatchState(const std::string& matchId, int64_t opCode, const std::string& state) {
  if (!_socket) return;
  Forget(_socket->SendMatchStateAsync(matchId, opCode, state));
}

void MatchmakingManager::SendJoin(const std::string& matchId) {
  if (!_socket) return;
  Forget(_socket->JoinMatchAsync(matchId));
}

void MatchmakingManager::SendLeave(const std::string& matchId) {
  if (!_socket) return;
  Forget(_socket->LeaveMatchAsync(matchId));
}

}  // namespace GameServer
