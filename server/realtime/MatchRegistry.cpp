/*
 * Keeps running matches in a map from match ID to handler and presences, and routes joins, leaves
 * and data between sessions and handlers. Membership is held twice, in the match's presence list
 * and in the session's own set of match IDs; Join and Leave change both, and Data consults the
 * session's set. Joining takes two calls: Join admits, then AnnounceJoin tells the members and the
 * handler. Messages going out are addressed by session ID and looked up at the moment of sending.
 */
#include "server/realtime/MatchRegistry.h"

#include "server/core/Crypto.h"
#include "server/core/IdGenerator.h"
#include "server/json/JsonFields.h"
#include "server/json/JsonWriter.h"
#include "server/realtime/PresenceJson.h"
#include "server/realtime/SessionRegistry.h"

namespace DevServer {
bool MatchRegistry::ValidId(const std::string& matchId) {
  const size_t dot = matchId.find('.');
  return dot != std::string::npos && IdGenerator::IsUuid(matchId.substr(0, dot));
}

std::string MatchRegistry::Create(const Factory& make) {
  const std::string id = ids_.NewUuid() + "." + NodeName;
  // The right side of an assignment is evaluated first, so the factory runs before the map has the
  // entry; if it throws, no match without a handler is left behind.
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
  // A rejoin returns before JoinAttempt, so the handler isn't asked twice and the presence isn't
  // listed twice; it still gets the label and the others.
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
  // Join has already listed the newcomer, so it receives its own join event too, ahead of whatever
  // the handler sends from Joined.
  PresenceEvent(matchId, it->second, presence, true);
  it->second.handler->Joined(presence);
}

void MatchRegistry::Leave(const std::string& matchId, RealtimeSession& session) {
  // Erasing from the session's set doubles as the membership test: a second Leave, or one for a
  // match never joined, stops here.
  if (!session.matches.erase(matchId)) return;
  auto it = matches_.find(matchId);
  if (it == matches_.end()) return;
  Match& match = it->second;
  const Presence self = session.AsPresence();
  // Removed before the event goes out, so the leaver isn't sent its own leave.
  std::erase(match.presences, self);
  match.handler->Left(self);
  if (match.presences.empty()) {
    // Destroys the handler as well; match and it dangle from here on, hence the return.
    if (!match.handler->KeepWhenEmpty()) matches_.erase(it);
    return;
  }
  PresenceEvent(matchId, match, self, false);
}

void MatchRegistry::LeaveAll(RealtimeSession& session) {
  // A copy, because Leave erases from session.matches while this loop runs.
  const auto joined = session.matches;
  for (const auto& id : joined) Leave(id, session);
}

void MatchRegistry::Data(const std::string& matchId, const RealtimeSession& sender, int64_t opCode,
                         const std::string& data) {
  auto it = matches_.find(matchId);
  if (it == matches_.end() || !sender.matches.count(matchId)) return;
  it->second.handler->Data(sender.AsPresence(), opCode, data);
}

std::string MatchRegistry::MatchData(const std::string& matchId, int64_t opCode, std::string_view data) {
  // protojson: op code 0 and empty data are left out, the op code (int64) is a string.
  std::string text;
  // Base64 turns each started group of 3 bytes into 4 characters: 5 bytes give (5 + 2) / 3 * 4 =
  // 8. The 96 covers the fixed text and the longest op code.
  text.reserve(96 + matchId.size() + (data.size() + 2) / 3 * 4);
  text += "{\"match_data\":{\"match_id\":";
  JsonWriter::AppendString(text, matchId);
  if (opCode != 0) {
    text += ",\"op_code\":\"";
    text += std::to_string(opCode);
    text += '"';
  }
  if (!data.empty()) {
    text += ",\"data\":\"";
    Base64Appender base64(text);
    base64.Append(data);
    base64.Finish();
    text += '"';
  }
  text += ",\"reliable\":true}}";
  return text;
}

void MatchRegistry::SendData(const std::string& matchId, const Presence& to, int64_t opCode,
                             const std::string& data) {
  SendTo(to.sessionId, MatchData(matchId, opCode, data));
}

void MatchRegistry::SendEnvelope(const std::string& matchId, const Presence& to, int64_t opCode,
                                 std::string_view error, std::string_view jsonData) {
  // The envelope is written into a buffer kept for the next message, then
  // base64-encoded into the message.
  thread_local std::string envelope;
  // AppendEnvelope only appends, so without this the previous message would stay in front.
  envelope.clear();
  AppendEnvelope(envelope, error, jsonData);
  SendTo(to.sessionId, MatchData(matchId, opCode, envelope));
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

void MatchRegistry::SendTo(const std::string& sessionId, std::string text) {
  // A session that is no longer found just misses the message; the sender isn't told.
  if (RealtimeSession* session = sessions_.FindSession(sessionId)) session->socket->Send(std::move(text));
}

}  // namespace DevServer
