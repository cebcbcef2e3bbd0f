/*
 * Holds the open sessions in a map keyed by connection, while the lookups by session id and by
 * user keep raw pointers to the same objects. Add and Remove change all three together, so a
 * session's ids and socket must stay as they are while it is registered.
 */
#include "server/realtime/SessionRegistry.h"

namespace DevServer {

void SessionRegistry::Add(std::shared_ptr<RealtimeSession> session) {
  RealtimeSession* raw = session.get();
  auto [it, added] = sessions_.try_emplace(session->socket.get(), session);
  if (!added) {
    // The same connection again: its old session goes.
    Remove(it->first);
    it = sessions_.emplace(session->socket.get(), session).first;
  }
  byId_[raw->sessionId] = raw;
  byUser_.emplace(raw->userId, raw);
}

std::shared_ptr<RealtimeSession> SessionRegistry::Remove(const ISocketConnection* socket) {
  auto it = sessions_.find(socket);
  if (it == sessions_.end()) return nullptr;
  // Taking the shared pointer out before the erase keeps the session alive for the comparisons
  // below.
  std::shared_ptr<RealtimeSession> session = std::move(it->second);
  sessions_.erase(it);
  // A later session with the same id may have taken over this entry; comparing pointers leaves
  // that one findable.
  if (auto found = byId_.find(session->sessionId); found != byId_.end() && found->second == session.get())
    byId_.erase(found);
  auto [first, last] = byUser_.equal_range(session->userId);
  for (auto u = first; u != last; ++u)
    if (u->second == session.get()) {
      byUser_.erase(u);
      break;
    }
  return session;
}

std::shared_ptr<RealtimeSession> SessionRegistry::Find(const ISocketConnection* socket) const {
  auto it = sessions_.find(socket);
  return it == sessions_.end() ? nullptr : it->second;
}

RealtimeSession* SessionRegistry::FindSession(const std::string& sessionId) const {
  auto it = byId_.find(sessionId);
  return it == byId_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<RealtimeSession>> SessionRegistry::OfUser(const std::string& userId) const {
  std::vector<std::shared_ptr<RealtimeSession>> out;
  auto [first, last] = byUser_.equal_range(userId);
  for (auto it = first; it != last; ++it)
    if (auto session = Find(it->second->socket.get())) out.push_back(std::move(session));
  return out;
}

void SessionRegistry::Clear() {
  // The raw pointers go first, as emptying sessions_ may destroy what they point to.
  byId_.clear();
  byUser_.clear();
  sessions_.clear();
}

}  // namespace DevServer
