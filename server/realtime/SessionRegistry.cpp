#include "server/realtime/SessionRegistry.h"

namespace DevServer {

void SessionRegistry::Add(std::shared_ptr<RealtimeSession> session) {
  sessions_[session->socket.get()] = std::move(session);
}

std::shared_ptr<RealtimeSession> SessionRegistry::Remove(const ISocketConnection* socket) {
  auto it = sessions_.find(socket);
  if (it == sessions_.end()) return nullptr;
  auto session = it->second;
  sessions_.erase(it);
  return session;
}

std::shared_ptr<RealtimeSession> SessionRegistry::Find(const ISocketConnection* socket) const {
  auto it = sessions_.find(socket);
  return it == sessions_.end() ? nullptr : it->second;
}

std::shared_ptr<RealtimeSession> SessionRegistry::FindSession(const std::string& sessionId) const {
  for (const auto& [socket, session] : sessions_)
    if (session->sessionId == sessionId) return session;
  return nullptr;
}

std::vector<std::shared_ptr<RealtimeSession>> SessionRegistry::OfUser(const std::string& userId) const {
  std::vector<std::shared_ptr<RealtimeSession>> out;
  for (const auto& [socket, session] : sessions_)
    if (session->userId == userId) out.push_back(session);
  return out;
}

}  // namespace DevServer
