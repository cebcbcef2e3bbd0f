#pragma once
// The wire form of a presence (internal; includes nlohmann).
#include "server/json/JsonFields.h"
#include "server/realtime/Presence.h"

namespace DevServer {

inline Json PresenceJson(const Presence& p) {
  Json j = Json::object();
  JsonFields::PutString(j, "user_id", p.userId);
  JsonFields::PutString(j, "session_id", p.sessionId);
  JsonFields::PutString(j, "username", p.username);
  return j;
}

}  // namespace DevServer
