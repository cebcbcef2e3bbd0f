#pragma once
// The open realtime sockets, by connection, by session id and by user.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/realtime/RealtimeSession.h"

namespace DevServer {

class SessionRegistry {
 public:
  void Add(std::shared_ptr<RealtimeSession> session);
  std::shared_ptr<RealtimeSession> Remove(const ISocketConnection* socket);
  std::shared_ptr<RealtimeSession> Find(const ISocketConnection* socket) const;
  // Null when no open socket has that session id.
  RealtimeSession* FindSession(const std::string& sessionId) const;
  std::vector<std::shared_ptr<RealtimeSession>> OfUser(const std::string& userId) const;
  size_t Count() const { return sessions_.size(); }
  void Clear();

 private:
  std::unordered_map<const ISocketConnection*, std::shared_ptr<RealtimeSession>> sessions_;
  std::unordered_map<std::string, RealtimeSession*> byId_;
  std::unordered_multimap<std::string, RealtimeSession*> byUser_;
};

}  // namespace DevServer
