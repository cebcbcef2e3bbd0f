#pragma once
#include <string>

namespace DevServer {

// One user's socket in a match.
struct Presence {
  std::string userId, sessionId, username;
  bool operator==(const Presence& other) const { return sessionId == other.sessionId; }
};

}  // namespace DevServer
