/*
 * Drives one realtime socket from handshake to close. CheckUpgrade decides whether the handshake
 * may go on, Open turns the socket into a registered session, Receive handles each text message,
 * and Closed unregisters the session and takes it out of its matches. Receive expects an envelope
 * with one message besides an optional cid, and picks the branch by that message's name. Failures
 * end in one of two ways: SendError answers and the socket normally stays open, while Malformed
 * logs and closes it without an answer. Notify works the other way round, pushing to the sockets a
 * user has open.
 */
#include "server/realtime/RealtimePipeline.h"

#include "server/auth/SessionTokens.h"
#include "server/core/Crypto.h"
#include "server/core/IdGenerator.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/json/JsonFields.h"
#include "server/realtime/MatchRegistry.h"
#include "server/realtime/PresenceJson.h"
#include "server/realtime/RealtimeSession.h"
#include "server/realtime/SessionRegistry.h"
#include "server/runtime/RpcRegistry.h"
#include "server/storage/AccountStore.h"

namespace DevServer {
namespace {

// Realtime error codes.
constexpr int kRuntimeException = 0;
constexpr int kMissingPayload = 2;
constexpr int kBadInput = 3;
constexpr int kFunctionNotFound = 6;
constexpr int kFunctionException = 7;

HttpResponse Refuse(int status, const std::string& text) { return {status, "text/plain", text, {}}; }

// Go's strconv.ParseBool.
bool ParseBool(const std::string& text) {
  // Text outside this list counts as false rather than as an error, so "yes" and "tRuE" are both
  // false.
  return text == "1" || text == "t" || text == "T" || text == "true" || text == "TRUE" || text == "True";
}

// With a null member the reply is a bare acknowledgement: cid "7" gives {"cid":"7"}, and without a
// cid it is {}.
void Send(RealtimeSession& session, const std::string& cid, const char* member, Json value) {
  Json envelope = Json::object();
  if (!cid.empty()) envelope["cid"] = cid;
  if (member) envelope[member] = std::move(value);
  session.socket->Send(envelope.dump());
}

void SendError(RealtimeSession& session, const std::string& cid, int code, const std::string& message) {
  Json error = Json::object();
  // Code 0 is left out, so a kRuntimeException error carries only its message.
  if (code != 0) error["code"] = code;
  error["message"] = message;
  Send(session, cid, "error", std::move(error));
}

}  // namespace

std::optional<std::string> RealtimePipeline::TokenOf(const HttpRequest& request) const {
  const std::string auth = request.Header("authorization");
  // The header wins over the query parameter. The prefix is 7 characters, so "Bearer abc" gives
  // "abc"; a header with another scheme or casing falls through to the query.
  if (auth.rfind("Bearer ", 0) == 0) return auth.substr(7);
  return request.Query("token");
}

// Nothing returned lets the handshake go on; a response refuses it. The checks run in the order
// path, format, token, so a wrong path answers 404 whatever the token is.
std::optional<HttpResponse> RealtimePipeline::CheckUpgrade(const HttpRequest& request) {
  if (request.path != "/ws") return Refuse(404, "Not Found");
  const std::string format = request.Query("format").value_or("json");
  if (format != "json") return Refuse(400, "Invalid format parameter");
  auto token = TokenOf(request);
  auto claims = token ? s_.tokens.VerifyToken(*token) : std::nullopt;
  // A token that verifies isn't enough: its user must still have an account.
  if (!claims || !s_.accounts.FindById(claims->userId)) return Refuse(401, "Missing or invalid token");
  return std::nullopt;
}

void RealtimePipeline::Open(const HttpRequest& request, std::shared_ptr<ISocketConnection> socket) {
  // CheckUpgrade passes no result on, so the token and account are looked up again here.
  auto token = TokenOf(request);
  auto claims = token ? s_.tokens.VerifyToken(*token) : std::nullopt;
  auto account = claims ? s_.accounts.FindById(claims->userId) : std::nullopt;
  if (!account) {  // expired between the check and the handshake
    socket->Close();
    return;
  }
  auto session = std::make_shared<RealtimeSession>();
  session->socket = std::move(socket);
  // Each socket gets its own session ID. Presences compare by it alone, so two sockets of one user
  // count as two presences in a match.
  session->sessionId = s_.ids.NewUuid();
  session->userId = account->id;
  session->username = account->username;
  session->lang = request.Query("lang").value_or("en");
  session->appearOnline = ParseBool(request.Query("status").value_or("false"));
  // Added once its fields are filled, since Receive and Notify reach sessions through this
  // registry.
  s_.sessions.Add(session);
  s_.log.Info("Socket opened: user " + session->userId + " session " + session->sessionId);
}

void RealtimePipeline::Closed(ISocketConnection& socket) {
  auto session = s_.sessions.Remove(&socket);
  // A socket that Open turned away never had a session, so there is nothing to undo for it.
  if (!session) return;
  s_.matches.LeaveAll(*session);
  s_.log.Info("Socket closed: session " + session->sessionId);
}

// Sends the client no error. It only logs and closes, so callers must return straight after it.
void RealtimePipeline::Malformed(RealtimeSession& session, const std::string& why) {
  s_.log.Warning("Closing session " + session.sessionId + ": received malformed payload (" + why + ")");
  session.socket->Close();
}

void RealtimePipeline::Receive(ISocketConnection& socket, const std::string& text) {
  auto session = s_.sessions.Find(&socket);
  if (!session) return;
  RealtimeSession& self = *session;
  auto envelope = JsonFields::Parse(text);
  if (!envelope || !envelope->is_object()) return Malformed(self, "not a JSON object");

  std::string cid;
  std::string name;
  // Points into envelope, which therefore has to outlive every use of message.
  const Json* message = nullptr;
  // Sorts the members into the cid and the single message, in either order: {"cid":"7","ping":{}}
  // leaves cid "7" and name "ping". A second member other than cid closes the socket.
  for (const auto& [key, value] : envelope->items()) {
    if (key == "cid") {
      if (!value.is_string()) return Malformed(self, "cid");
      cid = value.get<std::string>();
    } else if (message) {
      return Malformed(self, "more than one message");
    } else {
      name = key;
      message = &value;
    }
  }
  // An envelope without a message is the one case that is both answered and closed.
  if (!message) {
    SendError(self, cid, kMissingPayload, "Missing message.");
    self.socket->Close();
    return;
  }
  if (!message->is_object()) return Malformed(self, name);

  // Field readers in the branches may throw WrongType; the catch at the end treats it as
  // malformed, so a branch need not check for it itself.
  try {
    if (name == "ping") {
      if (!message->empty()) return Malformed(self, name);
      Send(self, cid, "pong", Json::object());
    } else if (name == "pong") {
      // A pong gets no reply, but one with members still closes the socket.
      if (!message->empty()) return Malformed(self, name);
    } else if (name == "status_update") {
      if (!JsonFields::OnlyMembers(*message, {"status"})) return Malformed(self, name);
      // The value is not used; the call stands only for its type check.
      JsonFields::String(*message, "status");
      Send(self, cid, nullptr, {});
    } else if (name == "rpc") {
      if (!JsonFields::OnlyMembers(*message, {"id", "payload", "http_key"})) return Malformed(self, name);
      const std::string id = JsonFields::String(*message, "id").value_or("");
      const std::string payload = JsonFields::String(*message, "payload").value_or("");
      JsonFields::String(*message, "http_key");
      if (id.empty()) return SendError(self, cid, kBadInput, "RPC ID must be set");
      const RpcFunction* fn = s_.functions.Find(id);
      if (!fn) return SendError(self, cid, kFunctionNotFound, "RPC function not found");
      RpcResult result;
      try {
        // Runs inside this call, so the message is not answered until the function returns.
        result = (*fn)(RpcContext{self.userId, self.username, self.sessionId, {}}, payload);
      } catch (const std::exception& e) {
        s_.log.Error("RPC " + id + " failed: " + e.what());
        // The exception's text goes to the log only; the client sees a fixed message.
        return SendError(self, cid, kRuntimeException, "Internal error.");
      }
      // A failure the function reports itself, unlike a thrown one, passes its own message on to
      // the client.
      if (result.code != 0) return SendError(self, cid, kFunctionException, result.message);
      Json rpc = Json::object();
      rpc["id"] = id;
      JsonFields::PutString(rpc, "payload", result.payload);
      Send(self, cid, "rpc", std::move(rpc));
    } else if (name == "match_join") {
      if (!JsonFields::OnlyMembers(*message, {"match_id", "token", "metadata"})) return Malformed(self, name);
      const std::string matchId = JsonFields::String(*message, "match_id").value_or("");
      const std::string token = JsonFields::String(*message, "token").value_or("");
      if (const Json* metadata = JsonFields::Find(*message, "metadata")) {
        if (!metadata->is_object()) return Malformed(self, name);
        // Metadata must map names to strings. It is checked here but not handed to the match.
        for (const auto& [k, v] : metadata->items())
          if (!v.is_string()) return Malformed(self, name);
      }
      // Tokens are not accepted for joining. A token alone gives "Invalid match token"; a token
      // together with an ID, or neither of them, gives "Invalid match ID" from the next line.
      if (matchId.empty() && !token.empty()) return SendError(self, cid, kBadInput, "Invalid match token");
      if (matchId.empty() || !token.empty()) return SendError(self, cid, kBadInput, "Invalid match ID");
      const auto outcome = s_.matches.Join(matchId, self);
      if (outcome.errorCode != 0) return SendError(self, cid, outcome.errorCode, outcome.message);
      Json match = Json::object();
      match["match_id"] = matchId;
      match["authoritative"] = true;
      match["label"] = outcome.label;
      // Size counts the other presences, not the joiner, who is reported under self. The first to
      // join gets neither size nor presences.
      if (!outcome.others.empty()) {
        match["size"] = static_cast<int>(outcome.others.size());
        match["presences"] = Json::array();
        for (const auto& p : outcome.others) match["presences"].push_back(PresenceJson(p));
      }
      match["self"] = PresenceJson(self.AsPresence());
      Send(self, cid, "match", std::move(match));
      // Comes after the reply, so the client learns it is in the match before it sees the presence
      // event or the handler's first messages. A rejoin gets the reply but no second announcement.
      if (!outcome.alreadyIn) s_.matches.AnnounceJoin(matchId, self.AsPresence());
    } else if (name == "match_leave") {
      if (!JsonFields::OnlyMembers(*message, {"match_id"})) return Malformed(self, name);
      const std::string matchId = JsonFields::String(*message, "match_id").value_or("");
      if (!MatchRegistry::ValidId(matchId)) return SendError(self, cid, kBadInput, "Invalid match ID");
      // Does nothing when the session isn't in the match, and the client is acknowledged all the
      // same.
      s_.matches.Leave(matchId, self);
      Send(self, cid, nullptr, {});
    } else if (name == "match_data_send") {
      if (!JsonFields::OnlyMembers(*message, {"match_id", "op_code", "data", "presences", "reliable"}))
        return Malformed(self, name);
      const std::string matchId = JsonFields::String(*message, "match_id").value_or("");
      const int64_t opCode = JsonFields::Int64(*message, "op_code").value_or(0);
      auto data = Crypto::Base64Decode(JsonFields::String(*message, "data").value_or(""));
      JsonFields::Bool(*message, "reliable");
      // Only the shape is checked; the list is not passed on, and the data goes to the match's
      // handler.
      if (const Json* presences = JsonFields::Find(*message, "presences"); presences && !presences->is_array())
        return Malformed(self, name);
      // Text that can't be decoded as base64 closes the socket, while a bad match ID below only
      // gets an error.
      if (!data) return Malformed(self, name);
      // The error carries no cid, even if the client sent one. A successful send gets no reply at
      // all, and neither does data for a match the session isn't in, which Data drops.
      if (!MatchRegistry::ValidId(matchId)) return SendError(self, "", kBadInput, "Invalid match ID");
      s_.matches.Data(matchId, self, opCode, *data);
    } else {
      return Malformed(self, name);
    }
  } catch (const JsonFields::WrongType&) {
    Malformed(self, name);
  }
}

void RealtimePipeline::Notify(const std::string& userId, const std::string& subject, const std::string& contentJson,
                              int code, const std::string& senderId) {
  Json n = Json::object();
  n["id"] = s_.ids.NewUuid();
  n["subject"] = subject;
  // Content travels as a string holding JSON, not as a nested object: {"a":1} is sent as
  // "{\"a\":1}".
  n["content"] = contentJson;
  if (code != 0) n["code"] = code;
  JsonFields::PutString(n, "sender_id", senderId);
  n["create_time"] = ServerClock::FormatRfc3339(s_.clock.NowSeconds());
  Json list = Json::object();
  list["notifications"] = Json::array({n});
  Json envelope = Json::object();
  envelope["notifications"] = list;
  // Serialised once, so all of the user's sockets get the same text and notification ID. With no
  // socket open, nothing is sent and nothing is kept for later.
  const std::string text = envelope.dump();
  for (const auto& session : s_.sessions.OfUser(userId)) session->socket->Send(text);
}

}  // namespace DevServer
