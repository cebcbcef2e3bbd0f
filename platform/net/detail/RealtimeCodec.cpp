/*
 * Turns realtime requests into JSON envelopes and the server's envelopes into an Incoming, keeping
 * no state from one call to the next. A received text goes to FastEnvelope first; if that
 * declines, the text is parsed again from its start into a JSON tree and ReadMessage picks the
 * fields by message name. Only the tree's reading throws, so FastEnvelope may decline whatever it
 * does not know but must not accept something with another meaning. On the way out, RPCs and match
 * data are appended as text, while the rarer requests are built as a tree and dumped.
 */
#include "platform/net/detail/RealtimeCodec.h"

#include <charconv>
#include <cstdint>

#include "platform/net/detail/Base64.h"
#include "platform/net/detail/JsonRead.h"
#include "platform/net/detail/JsonWrite.h"

namespace engine::net::detail {
namespace {

using json::Json;

// Missing or null members become empty strings or false, so an empty object gives a blank presence
// rather than an error. A member of the wrong type throws FormatException.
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

// Carries identity only: persistence and status are not sent, and the name only when there is one.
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
  // A value that is not a number is skipped without an error, whereas string_properties keeps a
  // value that is not a string as its JSON text.
  for (const auto& [key, value] : json::Object(j, "numeric_properties").items())
    if (value.is_number()) user.numericProperties[key] = value.get<double>();
  return user;
}

// Expects `m` to be an object, which Read has checked, and leaves `in.cid` to Read. Every branch
// must set a kind other than Empty, because Read tells by the kind that a message has already been
// taken.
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
    // json::Object gives an empty object when "self" is absent, so this is then a blank presence.
    in.match.self = ReadPresence(json::Object(m, "self"));
  } else if (name == "pong") {
    in.kind = Kind::Pong;
  } else if (name == "match_data") {
    in.kind = Kind::MatchData;
    in.matchState.matchId = json::String(m, "match_id");
    in.matchState.opCode = json::Int64(m, "op_code");
    in.matchState.state = Decoded(m, "data");
    in.matchState.reliable = json::Bool(m, "reliable");
    // A missing "presence" and a null one are the same here: neither counts as a sender.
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
    // Taken as plain text, unlike the data of a match, which is base64 and goes through Decoded.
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
    // An unknown message is not an error; its content is dropped and the caller sees only the kind
    // and the cid.
    in.kind = Kind::Other;
  }
}


// The hot envelopes (an RPC's reply, a match's data, a pong) read in one pass
// without a tree. Anything else, or anything unexpected in them, ends this
// reading and the tree reads the text instead (and reports what is wrong).
class FastEnvelope {
 public:
  // Keeps a view, so the text must outlive the reader. An object reads one text once, since the
  // position and the collected fields are not reset.
  explicit FastEnvelope(std::string_view text) : s_(text) {}

  // Fields gather in the members and move into `in` only once the whole text has been accepted, so
  // a false return leaves `in` untouched.
  bool Read(Incoming& in) {
    if (!Object([&](std::string_view name) { return Envelope(name); })) return false;
    Space();
    if (i_ != s_.size()) return false;
    switch (message_) {
      case Message::None:
        return false;
      case Message::Pong:
        in.kind = Incoming::Kind::Pong;
        break;
      case Message::Rpc:
        in.kind = Incoming::Kind::Rpc;
        in.rpc.id = std::move(id_);
        in.rpc.payload = std::move(payload_);
        break;
      case Message::MatchData: {
        auto bytes = Base64Decode(data_);
        // Declining here lets the tree's reading meet the same bad base64 and throw with the
        // member's name.
        if (!bytes) return false;
        in.kind = Incoming::Kind::MatchData;
        in.matchState.matchId = std::move(matchId_);
        in.matchState.opCode = opCode_;
        in.matchState.state = std::move(*bytes);
        in.matchState.reliable = reliable_;
        break;
      }
    }
    in.cid = std::move(cid_);
    return true;
  }

 private:
  enum class Message { None, Rpc, MatchData, Pong };

  bool Envelope(std::string_view name) {
    // The cid may stand before or after the message, so it is kept aside until the end.
    if (name == "cid") return String(cid_);
    // A second message ends this reading; the tree then decides, and throws when it finds two
    // different names.
    if (message_ != Message::None) return false;
    if (name == "pong") {
      message_ = Message::Pong;
      // Only an empty pong is taken here. One with members goes to the tree, which ignores them.
      return Object([](std::string_view) { return false; });
    }
    if (name == "rpc") {
      message_ = Message::Rpc;
      return Object([&](std::string_view field) {
        if (field == "id") return String(id_);
        if (field == "payload") return String(payload_);
        return false;
      });
    }
    if (name == "match_data") {
      message_ = Message::MatchData;
      return Object([&](std::string_view field) {
        if (field == "match_id") return String(matchId_);
        if (field == "data") return String(data_);
        if (field == "reliable") return Bool(reliable_);
        if (field == "op_code") return OpCode();
        // This includes "presence": match data that names its sender is read by the tree, so the
        // fast path has no sender to fill in.
        return false;
      });
    }
    return false;
  }

  void Space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool Take(char c) {
    Space();
    if (i_ >= s_.size() || s_[i_] != c) return false;
    ++i_;
    return true;
  }

  // {"name": value, ...}, each value read by `member(name)`.
  template <class F>
  bool Object(F&& member) {
    if (!Take('{')) return false;
    if (Take('}')) return true;
    std::string name;
    do {
      Space();
      // The view given to `member` points into `name`, which the next round overwrites. A nested
      // object has a `name` of its own, so reading it leaves this one alone. After a trailing
      // comma, as in {"a":1,}, String meets the brace and fails.
      if (!String(name) || !Take(':') || !member(std::string_view(name))) return false;
    } while (Take(','));
    return Take('}');
  }

  bool String(std::string& out) {
    Space();
    // A null also fails here and goes to the tree, which treats it as a missing member.
    if (i_ >= s_.size() || s_[i_] != '"') return false;
    ++i_;
    out.clear();
    // Start of the plain characters not yet copied. They are appended in one go at an escape or
    // the closing quote: for ab\ncd, first "ab", then the line feed, then "cd".
    size_t run = i_;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '"') {
        out.append(s_.data() + run, i_ - run);
        ++i_;
        return true;
      }
      // Raw control characters are not allowed in a JSON string. Without the cast, bytes of UTF-8
      // sequences would be negative where char is signed and be refused too.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        ++i_;
        continue;
      }
      out.append(s_.data() + run, i_ - run);
      if (++i_ >= s_.size()) return false;
      switch (s_[i_++]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;  // \u and anything else: the tree's reading
      }
      // The next run starts behind the escape's letter, which the switch has already stepped over.
      run = i_;
    }
    return false;
  }

  bool Bool(bool& out) {
    Space();
    // substr throws if its start lies past the end; i_ never goes beyond s_.size(), so at the end
    // it gives an empty view. A longer word such as "truex" passes here but fails at the next
    // comma or brace.
    if (s_.substr(i_, 4) == "true") return out = true, i_ += 4, true;
    if (s_.substr(i_, 5) == "false") return out = false, i_ += 5, true;
    return false;
  }

  // An integer, bare or as a string of digits.
  bool OpCode() {
    Space();
    const bool quoted = i_ < s_.size() && s_[i_] == '"';
    if (quoted) ++i_;
    const char* begin = s_.data() + i_;
    // The end is passed explicitly because a view need not be null-terminated. A number too large
    // for int64 sets `ec` and so goes to the tree.
    const auto [end, ec] = std::from_chars(begin, s_.data() + s_.size(), opCode_);
    if (ec != std::errc() || end == begin) return false;
    i_ += static_cast<size_t>(end - begin);
    if (quoted) {
      if (i_ >= s_.size() || s_[i_] != '"') return false;
      ++i_;
    } else if (i_ < s_.size() && (s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E')) {
      // from_chars stops at these characters: 1e3 would be read as 1. The tree reads it as a float
      // and gives 1000.
      return false;
    }
    return true;
  }

  std::string_view s_;
  size_t i_ = 0;
  Message message_ = Message::None;
  // A member absent from the message leaves its default here, the same empty, false or 0 that the
  // tree's readers give.
  std::string cid_, id_, payload_, matchId_, data_;
  bool reliable_ = false;
  int64_t opCode_ = 0;
};

}  // namespace

// The hot requests (RPC, match data) are written straight into their text.
std::string RealtimeCodec::Rpc(const std::string& cid, const std::string& id, const std::string& payload) {
  std::string out;
  // An estimate, with an eighth of the payload added for escapes (100 bytes for a payload of 800).
  // If it falls short, the string just grows.
  out.reserve(32 + cid.size() + id.size() + payload.size() + payload.size() / 8);
  out += "{\"cid\":";
  json::AppendString(out, cid);
  out += ",\"rpc\":{\"id\":";
  json::AppendString(out, id);
  // An empty payload is left out, giving {"cid":"1","rpc":{"id":"f"}}; Read likewise takes a
  // missing payload as empty.
  if (!payload.empty()) {
    out += ",\"payload\":";
    json::AppendString(out, payload);
  }
  out += "}}";
  return out;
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

// The one request here without a cid, so an answer could not be matched to it by one.
std::string RealtimeCodec::MatchDataSend(const std::string& matchId, int64_t opCode, std::string_view data,
                                         const std::vector<UserPresence>& presences) {
  std::string out;
  // Base64 makes 4 characters of every 3 bytes begun: 10 bytes give 10 / 3 * 4 + 4 = 16, the exact
  // length with padding. Presences are not counted.
  out.reserve(80 + matchId.size() + data.size() / 3 * 4 + 4);
  out += "{\"match_data_send\":{\"match_id\":";
  json::AppendString(out, matchId);
  // The op code goes as a string, since JSON readers that hold numbers as doubles lose exactness
  // above 2^53.
  out += ",\"op_code\":\"";
  out += std::to_string(opCode);
  out += "\",\"presences\":";
  if (presences.empty()) {
    out += "[]";
  } else {
    Json list = Json::array();
    for (const auto& p : presences) list.push_back(WritePresence(p));
    out += json::Dump(list);
  }
  if (!data.empty()) {
    out += ",\"data\":\"";
    out += Base64Encode(data);  // its alphabet needs no escapes
    out += '"';
  }
  out += "}}";
  return out;
}

std::string RealtimeCodec::Ping(const std::string& cid) {
  return json::Dump(Json{{"cid", cid}, {"ping", Json::object()}});
}

Incoming RealtimeCodec::Read(std::string_view text) {
  {
    // An Incoming of its own, so the tree's reading below starts from a fresh one.
    Incoming in;
    if (FastEnvelope(text).Read(in)) return in;
  }
  try {
    const Json envelope = json::ParseObject(text);
    Incoming in;
    in.cid = json::String(envelope, "cid");
    for (const auto& [name, value] : envelope.items()) {
      if (name == "cid") continue;
      // Unknown messages count as well, since they set the kind to Other. An envelope with only a
      // cid, or with nothing, passes and keeps the kind it started with.
      if (in.kind != Incoming::Kind::Empty) throw FormatException("The envelope holds more than one message.");
      // A null message is refused here too, although a null member inside a message counts as
      // missing.
      if (!value.is_object()) throw FormatException("The message \"" + name + "\" is not an object.");
      ReadMessage(name, value, in);
    }
    return in;
  } catch (const nlohmann::json::exception& e) {
    // The JSON library's own exceptions become FormatException, so callers have one type to catch
    // for malformed text.
    throw FormatException(std::string("The envelope is malformed: ") + e.what());
  }
}

}  // namespace engine::net::detail
