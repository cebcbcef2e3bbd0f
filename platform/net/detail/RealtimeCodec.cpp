#include "platform/net/detail/RealtimeCodec.h"

#include "platform/net/detail/Base64.h"
#include "platform/net/detail/JsonRead.h"

namespace engine::net::detail {
namespace {

using json::Json;

UserPresence ReadPresence(const Json& j) {
  UserPresence p;
  p.userId = json::String(j, "user_id");
  p.sessionId = json::String(j, "session_id");
  p.username = json::String(j, "username");
  p.persistence = json::Bool(j, "persistence");
  p.status = json::String(j, "status");
  return p;
}

std::vector<UserPresence> ReadPresences(const Json& j, const char* name) {
  std::vector<UserPresence> list;
  for (const Json& p : json::Array(j, name)) list.push_back(ReadPresence(p));
  return list;
}

Json WritePresence(const UserPresence& p) {
  Json j = {{"user_id", p.userId}, {"session_id", p.sessionId}};
  if (!p.username.empty()) j["username"] = p.username;
  return j;
}

std::string Decoded(const Json& j, const char* name) {
  const std::string text = json::String(j, name);
  auto bytes = Base64Decode(text);
  if (!bytes) throw FormatException(std::string("The member \"") + name + "\" is not base64.");
  return std::move(*bytes);
}

MatchmakerUser ReadMatchmakerUser(const Json& j) {
  MatchmakerUser user;
  user.presence = ReadPresence(json::Object(j, "presence"));
  user.partyId = json::String(j, "party_id");
  user.stringProperties = json::StringMap(j, "string_properties");
  for (const auto& [key, value] : json::Object(j, "numeric_properties").items())
    if (value.is_number()) user.numericProperties[key] = value.get<double>();
  return user;
}

void ReadMessage(const std::string& name, const Json& m, Incoming& in) {
  using Kind = Incoming::Kind;
  if (name == "error") {
    in.kind = Kind::Error;
    in.errorCode = json::Int32(m, "code");
    in.errorMessage = json::String(m, "message");
    in.errorContext = json::StringMap(m, "context");
  } else if (name == "rpc") {
    in.kind = Kind::Rpc;
    in.rpc.id = json::String(m, "id");
    in.rpc.payload = json::String(m, "payload");
  } else if (name == "match") {
    in.kind = Kind::Match;
    in.match.matchId = json::String(m, "match_id");
    in.match.authoritative = json::Bool(m, "authoritative");
    in.match.label = json::String(m, "label");
    in.match.size = json::Int32(m, "size");
    in.match.presences = ReadPresences(m, "presences");
    in.match.self = ReadPresence(json::Object(m, "self"));
  } else if (name == "pong") {
    in.kind = Kind::Pong;
  } else if (name == "match_data") {
    in.kind = Kind::MatchData;
    in.matchState.matchId = json::String(m, "match_id");
    in.matchState.opCode = json::Int64(m, "op_code");
    in.matchState.state = Decoded(m, "data");
    in.matchState.reliable = json::Bool(m, "reliable");
    if (const Json* sender = json::Member(m, "presence")) {
      in.matchState.hasSender = true;
      in.matchState.userPresence = ReadPresence(*sender);
    }
  } else if (name == "match_presence_event") {
    in.kind = Kind::MatchPresence;
    in.presenceEvent.matchId = json::String(m, "match_id");
    in.presenceEvent.joins = ReadPresences(m, "joins");
    in.presenceEvent.leaves = ReadPresences(m, "leaves");
  } else if (name == "notifications") {
    in.kind = Kind::Notifications;
    for (const Json& n : json::Array(m, "notifications")) {
      Notification note;
      note.id = json::String(n, "id");
      note.subject = json::String(n, "subject");
      note.content = json::String(n, "content");
      note.code = json::Int32(n, "code");
      note.senderId = json::String(n, "sender_id");
      note.createTime = json::String(n, "create_time");
      note.persistent = json::Bool(n, "persistent");
      in.notifications.push_back(std::move(note));
    }
  } else if (name == "stream_data") {
    in.kind = Kind::StreamData;
    const Json& stream = json::Object(m, "stream");
    in.streamState.stream.mode = json::Int32(stream, "mode");
    in.streamState.stream.subject = json::String(stream, "subject");
    in.streamState.stream.subcontext = json::String(stream, "subcontext");
    in.streamState.stream.label = json::String(stream, "label");
    if (const Json* sender = json::Member(m, "sender")) {
      in.streamState.hasSender = true;
      in.streamState.sender = ReadPresence(*sender);
    }
    in.streamState.state = json::String(m, "data");
    in.streamState.reliable = json::Bool(m, "reliable");
  } else if (name == "matchmaker_matched") {
    in.kind = Kind::MatchmakerMatched;
    in.matchmakerMatched.ticket = json::String(m, "ticket");
    in.matchmakerMatched.matchId = json::String(m, "match_id");
    in.matchmakerMatched.token = json::String(m, "token");
    for (const Json& u : json::Array(m, "users")) in.matchmakerMatched.users.push_back(ReadMatchmakerUser(u));
    in.matchmakerMatched.self = ReadMatchmakerUser(json::Object(m, "self"));
  } else {
    in.kind = Kind::Other;
  }
}

}  // namespace

std::string RealtimeCodec::Rpc(const std::string& cid, const std::string& id, const std::string& payload) {
  Json rpc = {{"id", id}};
  if (!payload.empty()) rpc["payload"] = payload;
  return json::Dump(Json{{"cid", cid}, {"rpc", std::move(rpc)}});
}

std::string RealtimeCodec::MatchJoin(const std::string& cid, const std::string& matchId,
                                     const std::map<std::string, std::string>& metadata) {
  Json join = {{"match_id", matchId}};
  if (!metadata.empty()) {
    Json meta = Json::object();
    for (const auto& [key, value] : metadata) meta[key] = value;
    join["metadata"] = std::move(meta);
  }
  return json::Dump(Json{{"cid", cid}, {"match_join", std::move(join)}});
}

std::string RealtimeCodec::MatchLeave(const std::string& cid, const std::string& matchId) {
  return json::Dump(Json{{"cid", cid}, {"match_leave", {{"match_id", matchId}}}});
}

std::string RealtimeCodec::MatchDataSend(const std::string& matchId, int64_t opCode, std::string_view data,
                                         const std::vector<UserPresence>& presences) {
  Json list = Json::array();
  for (const auto& p : presences) list.push_back(WritePresence(p));
  Json send = {{"match_id", matchId}, {"op_code", std::to_string(opCode)}, {"presences", std::move(list)}};
  if (!data.empty()) send["data"] = Base64Encode(data);
  return json::Dump(Json{{"match_data_send", std::move(send)}});
}

std::string RealtimeCodec::Ping(const std::string& cid) {
  return json::Dump(Json{{"cid", cid}, {"ping", Json::object()}});
}

Incoming RealtimeCodec::Read(std::string_view text) {
  try {
    const Json envelope = json::ParseObject(text);
    Incoming in;
    in.cid = json::String(envelope, "cid");
    for (const auto& [name, value] : envelope.items()) {
      if (name == "cid") continue;
      if (in.kind != Incoming::Kind::Empty) throw FormatException("The envelope holds more than one message.");
      if (!value.is_object()) throw FormatException("The message \"" + name + "\" is not an object.");
      ReadMessage(name, value, in);
    }
    return in;
  } catch (const nlohmann::json::exception& e) {
    throw FormatException(std::string("The envelope is malformed: ") + e.what());
  }
}

}  // namespace engine::net::detail
