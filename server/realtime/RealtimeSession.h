#pragma once
// The state of one open realtime socket: whose it is and which matches it joined.
#include <memory>
#include <set>
#include <string>

#include "server/net/ISocketConnection.h"
#include "server/realtime/Presence.h"

namespace DevServer {

struct RealtimeSession {
  std::shared_ptr<ISocketConnection> socket;
  std::string sessionId, userId, username, lang = "en";
  bool appearOnline = false;
  std::set<std::string> matches;

  Presence AsPresence() const { return {userId, sessionId, username}; }
};

}  // namespace DevServer
