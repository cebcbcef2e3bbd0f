#include "server/realtime/MatchRegistry.h"

#include "server/core/Crypto.h"
#include "server/core/IdGenerator.h"
#include "server/json/JsonFields.h"
#include "server/realtime/PresenceJson.h"
#include "server/realtime/SessionRegistry.h"

namespace DevServer {
bool MatchRegistry::ValidId(const std::string& matchId) {
  const size_t dot = matchId.find('.');
  return dot != std::string::npos && IdGenerator::IsUuid(matchId.substr(0, dot));
}

std::string MatchRegistry::Create(const Factory& make) {
  const std::string id = ids_.NewUuid() + "." + NodeName;
  matches_[id].handler = make(id);
  return id;
}

MatchRegistry::JoinOutcome MatchRegistry::Join(const std::string& matchId, RealtimeSession& session) {
  JoinOutcome out;
  if (!ValidId(matchId)) return {3, "Invalid match ID", "", {}};
  auto it = matches_.find(matchId);
  if (it == matches_.end()) return {4, "Match not found", "", {}};
  Match& match = it->second;
  const Presence self = session.AsPresence();
  out.label = match.handler->Label();
  for (const auto& p : match.presences)
    if (!(p == self)) out.others.push_back(p);
  if (session.matches.count(matchId)) {
    out.alreadyIn = true;
    return out;
  }
  if (auto reason = match.handler->JoinAttempt(self)) {
    return {5, reason->empty() ? "Match join rejected" : *reason, "", {}};
  }
  match.presences.push_back(self);
  session.matches.insert(matchId);
  return out;
}

void MatchRegistry::AnnounceJoin(const std::string& matchId, const Presence& presence) {
  auto it = matches_.find(matchId);
  if (it == matches_.end()) return;
  PresenceEvent(matchId, it->second, presence, true);
  it->second.handler->Joined(presence);
}

void MatchRegistry::Leave(const std::string& matchId, RealtimeSession& session) {
  if (!session.matches.erase(matchId)) return;
  auto it = matches_.find(matchId);
  if (it == matches_.end()) return;
  Match& match = it->second;
  const Presence self = session.AsPresence();
  std::erase(match.presences, self);
  match.handler->Left(self);
  if (match.presences.empty()) {
    if (!match.handler->KeepWhenEmpty()) matches_.erase(it);
    return;
  }
  PresenceEvent(matchId, match, self, false);
}

void MatchRegistry::LeaveAll(RealtimeSession& session) {
  const auto joined = session.matches;
  for (const auto& id : joined) Leave(id, session);
}

void MatchRegistry::Data(const std::string& matchId, const RealtimeSession& sender, int64_t opCode,
                         const std::string& data) {
  auto it = matches_.find(matchId);
  if (it == matches_.end() || !sender.matches.count(matchId)) return;
  it->second.handler->Data(sender.AsPresence(), opCode, data);
}

void MatchRegistry::SendData(const std::string& matchId, const Presence& to, int64_t opCode,
                             const std::string& data) {
  Json body = Json::object();
  body["match_id"] = matchId;
  JsonFields::PutInt64(body, "op_code", opCode);
  JsonFields::PutString(body, "data", Crypto::Base64Encode(data));
  body["reliable"] = true;
  Json envelope = Json::object();
  envelope["match_data"] = body;
  SendTo(to.sessionId, envelope.dump());
}

void MatchRegistry::PresenceEvent(const std::string& matchId, const Match& match, const Presence& presence,
                                  bool joined) {
  Json body = Json::object();
  body["match_id"] = matchId;
  body[joined ? "joins" : "leaves"] = Json::array({PresenceJson(presence)});
  Json envelope = Json::object();
  envelope["match_presence_event"] = body;
  const std::string text = envelope.dump();
  for (const auto& p : match.presences) SendTo(p.sessionId, text);
}

void MatchRegistry::SendTo(const std::string& sessionId, const std::string& text) {
  if (auto session = sessions_.FindSession(sessionId)) session->socket->Send(text);
}

}  // namespace DevServer
