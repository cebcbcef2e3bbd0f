#pragma once
// The open realtime sockets, by connection and by user.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/realtime/RealtimeSession.h"

namespace DevServer {

class SessionRegistry {
 public:
  void Add(std::shared_ptr<RealtimeSession> session);
  std::shared_ptr<RealtimeSession> Remove(const ISocketConnection* socket);
  std::shared_ptr<RealtimeSession> Find(const ISocketConnection* socket) const;
  std::shared_ptr<RealtimeSession> FindSession(const std::string& sessionId) const;
  std::vector<std::shared_ptr<RealtimeSession>> OfUser(const std::string& userId) const;
  void Clear() { sessions_.clear(); }

 private:
  std::map<const ISocketConnection*, std::shared_ptr<RealtimeSession>> sessions_;
};

}  // namespace DevServer
