/*
 * Answers the HTTP side of the server. Handle splits the path, picks the route and checks the
 * credentials it needs: the server key for login and refresh, a session token for the rest. The
 * route methods then read the JSON body, call the stores through the shared services in s_ and
 * build the reply. Expected failures come back as an error reply carrying a gRPC code, while a
 * field of the wrong JSON type is thrown as WrongType and turned into a reply by Handle. RPC calls
 * check their own token, because their errors have a different shape.
 */
#include "server/api/HttpApi.h"

#include "server/auth/SessionTokens.h"
#include "server/core/Crypto.h"
#include "server/core/IdGenerator.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerLog.h"
#include "server/core/ServerOptions.h"
#include "server/json/JsonFields.h"
#include "server/runtime/RpcRegistry.h"
#include "server/storage/AccountStore.h"
#include "server/storage/LeaderboardStore.h"
#include "server/storage/StorageStore.h"
#include "server/storage/Transaction.h"

namespace DevServer {

// The user behind a request. CheckSession fills it, and only on success, so route methods that
// receive one can rely on an account that was found for this request.
struct HttpApi::Caller {
  SessionClaims claims;
  Account account;
};

namespace {

// gRPC status codes used by the gateway.
constexpr int kInvalidArgument = 3;
constexpr int kNotFound = 5;
constexpr int kAlreadyExists = 6;
constexpr int kPermissionDenied = 7;
constexpr int kResourceExhausted = 8;
constexpr int kInternal = 13;
constexpr int kUnauthenticated = 16;

// Codes without a case become 500: kResourceExhausted, 8, gives 429, while kInternal, 13, falls
// through to the default.
int HttpStatus(int grpcCode) {
  switch (grpcCode) {
    case 3: case 9: return 400;
    case 5: return 404;
    case 6: return 409;
    case 7: return 403;
    case 8: return 429;
    case 16: return 401;
    default: return 500;
  }
}

HttpResponse Ok(const Json& body) { return {200, "application/json", body.dump(), {}}; }

// The body carries the gRPC code and the status line the HTTP one, so kNotFound gives status 404
// with "code": 5 in the JSON. A 401 also repeats its message in the WWW-Authenticate header.
HttpResponse Error(int code, const std::string& message) {
  Json body = Json::object();
  body["code"] = code;
  body["message"] = message;
  HttpResponse r{HttpStatus(code), "application/json", body.dump(), {}};
  if (r.status == 401) r.headers.emplace_back("WWW-Authenticate", message);
  return r;
}

// The hand-written errors of the RPC route.
HttpResponse RpcError(int code, const std::string& message) {
  // The text stands under both names, "error" and "message", and unlike in Error a 401 gets no
  // extra header.
  Json body = Json::object();
  body["error"] = message;
  body["message"] = message;
  body["code"] = code;
  return {HttpStatus(code), "application/json", body.dump(), {}};
}

// A body that is empty or only white space counts as an empty object, so requests whose fields are
// all optional may leave it out. Invalid JSON, or JSON that is not an object, gives nullopt, which
// callers answer with 400.
std::optional<Json> Body(const HttpRequest& request) {
  if (request.body.find_first_not_of(" \t\r\n") == std::string::npos) return Json::object();
  auto j = JsonFields::Parse(request.body);
  if (!j || !j->is_object()) return std::nullopt;
  return j;
}

// Looks at bytes, not characters. The unsigned type matters: with a signed char, the bytes of
// non-ASCII UTF-8 text would be negative and fail the first comparison. An empty text passes, so
// callers check for that themselves.
bool PrintableNoSpaces(const std::string& text) {
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

// Accepts the same spellings as Go's strconv.ParseBool; others, such as "yes" or "tRUE", give
// nullopt, so the caller can tell a bad value from false.
std::optional<bool> ParseBool(const std::string& text) {
  if (text == "1" || text == "t" || text == "T" || text == "true" || text == "TRUE" || text == "True") return true;
  if (text == "0" || text == "f" || text == "F" || text == "false" || text == "FALSE" || text == "False") return false;
  return std::nullopt;
}

// A missing "vars" gives an empty map. A wrong type throws instead of being skipped, and Handle
// answers it with 400.
std::map<std::string, std::string> Vars(const Json& body) {
  std::map<std::string, std::string> vars;
  if (const Json* v = JsonFields::Find(body, "vars")) {
    if (!v->is_object()) throw JsonFields::WrongType{};
    for (const auto& [k, value] : v->items()) {
      if (!value.is_string()) throw JsonFields::WrongType{};
      vars[k] = value.get<std::string>();
    }
  }
  return vars;
}

Json SessionJson(const SessionTokens::Pair& pair, bool created) {
  Json j = Json::object();
  // Present only for a new account; a client reads its absence as false.
  if (created) j["created"] = true;
  j["token"] = pair.token;
  j["refresh_token"] = pair.refreshToken;
  return j;
}

Json ObjectJson(const StorageObject& o) {
  Json j = Json::object();
  j["collection"] = o.collection;
  j["key"] = o.key;
  j["user_id"] = o.userId;
  j["value"] = o.value;
  j["version"] = o.version;
  // A permission of 0 is left out of the reply, so a reader has to take a missing one as 0.
  if (o.read) j["permission_read"] = o.read;
  if (o.write) j["permission_write"] = o.write;
  j["create_time"] = ServerClock::FormatRfc3339(o.createTime);
  j["update_time"] = ServerClock::FormatRfc3339(o.updateTime);
  return j;
}

Json RecordJson(const LeaderboardRecord& r) {
  Json j = Json::object();
  j["leaderboard_id"] = r.leaderboardId;
  j["owner_id"] = r.ownerId;
  j["username"] = r.username;
  JsonFields::PutInt64(j, "score", r.score);
  JsonFields::PutInt64(j, "subscore", r.subscore);
  if (r.numScore) j["num_score"] = r.numScore;
  j["metadata"] = r.metadata;
  j["create_time"] = ServerClock::FormatRfc3339(r.createTime);
  j["update_time"] = ServerClock::FormatRfc3339(r.updateTime);
  JsonFields::PutInt64(j, "rank", r.rank);
  j["max_num_score"] = 1000000;
  return j;
}

// Starts at 1 to step over the leading slash, and drops empty parts at the end: "/v2/storage/"
// gives "v2" and "storage", and "/" gives nothing. Empty parts in the middle stay and count, so
// "/v2//storage" has three parts and does not match the storage routes.
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 1;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    out.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// A missing or empty limit means 1, not the maximum. Nullopt stands for a bad value, which callers
// answer with 400: with max 100, "50" gives 50, while "0" and "101" are refused.
std::optional<int> ParseLimit(const HttpRequest& request, int max) {
  const auto text = request.Query("limit");
  if (!text || text->empty()) return 1;
  try {
    size_t used = 0;
    const int limit = std::stoi(*text, &used);
    // std::stoi stops at the first character that is no digit, so "10x" reads as 10 with used at
    // 2; comparing with the length, 3, refuses it. Text without a number, or one too large for an
    // int, throws and ends below.
    if (used != text->size() || limit < 1 || limit > max) return std::nullopt;
    return limit;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// Nullopt means the key was accepted; a value is the refusal to send back. Basic credentials
// decode to "user:password", and only the part before the first colon is compared. Text without a
// colon is taken whole, since substr then runs to the end.
std::optional<HttpResponse> HttpApi::CheckServerKey(const HttpRequest& request) const {
  const std::string auth = request.Header("authorization");
  if (auth.rfind("Basic ", 0) != 0) return Error(kUnauthenticated, "Server key required");
  auto decoded = Crypto::Base64Decode(auth.substr(6));
  const std::string user = decoded ? decoded->substr(0, decoded->find(':')) : std::string();
  // Compared in constant time, so the time taken does not tell how much of a guess was right.
  if (!decoded || !Crypto::ConstantTimeEquals(user, s_.options.serverKey))
    return Error(kUnauthenticated, "Server key invalid");
  return std::nullopt;
}

// Nullopt means accepted, as in CheckServerKey. A token that verifies is not enough: its user must
// still be in the account store, so a token for an account that is no longer there is refused. The
// caller is written only after both checks.
std::optional<HttpResponse> HttpApi::CheckSession(const HttpRequest& request, Caller& caller) const {
  const std::string auth = request.Header("authorization");
  if (auth.rfind("Bearer ", 0) != 0) return Error(kUnauthenticated, "Auth token required");
  auto claims = s_.tokens.VerifyToken(auth.substr(7));
  auto account = claims ? s_.accounts.FindById(claims->userId) : std::nullopt;
  if (!account) return Error(kUnauthenticated, "Auth token invalid");
  caller.claims = *claims;
  caller.account = *account;
  return std::nullopt;
}

// Routes by the number of path parts as well as their names, since the same first word serves
// several routes. Login and refresh come first because they run without a session, and RPC next
// because it reports a bad token in its own format. The remaining routes share one session check.
HttpResponse HttpApi::Handle(const HttpRequest& request) {
  const auto parts = Segments(request.path);
  const std::string& method = request.method;
  s_.log.Info(method + " " + request.path);
  if (parts.empty() && method == "GET") return {200, "", "", {}};
  if (parts.size() == 1 && parts[0] == "healthcheck" && method == "GET") return Ok(Json::object());
  if (parts.size() < 2 || parts[0] != "v2") return Error(kNotFound, "Not Found");

  try {
    if (parts[1] == "account" && parts.size() == 4 && parts[2] == "authenticate" && parts[3] == "device" &&
        method == "POST") {
      if (auto refusal = CheckServerKey(request)) return *refusal;
      return AuthenticateDevice(request);
    }
    if (parts[1] == "account" && parts.size() == 4 && parts[2] == "session" && parts[3] == "refresh" &&
        method == "POST") {
      if (auto refusal = CheckServerKey(request)) return *refusal;
      return RefreshSession(request);
    }
    if (parts[1] == "rpc" && parts.size() == 3 && (method == "POST" || method == "GET")) return Rpc(request, parts[2]);

    Caller caller;
    // Listed before the session check so that an unknown route answers 404 even without a token. A
    // new route has to be added here as well as to the dispatch below, whose last line takes
    // whatever is left for a leaderboard.
    const bool known = (parts[1] == "account" && parts.size() == 2 && (method == "GET" || method == "PUT")) ||
                       (parts[1] == "storage" && parts.size() == 2 && (method == "POST" || method == "PUT")) ||
                       (parts[1] == "storage" && (parts.size() == 3 || parts.size() == 4) && method == "GET") ||
                       (parts[1] == "leaderboard" && parts.size() == 3 && (method == "POST" || method == "GET"));
    if (!known) return Error(kNotFound, "Not Found");
    if (auto refusal = CheckSession(request, caller)) return *refusal;
    if (parts[1] == "account") return method == "GET" ? GetAccount(caller) : UpdateAccount(request, caller);
    // Reading is a POST here, because the wanted object ids travel in the body; PUT writes.
    if (parts[1] == "storage" && parts.size() == 2)
      return method == "POST" ? ReadStorage(request, caller) : WriteStorage(request, caller);
    if (parts[1] == "storage")
      return ListStorage(request, caller, parts[2], parts.size() == 4 ? std::optional(parts[3]) : request.Query("user_id"));
    return method == "POST" ? WriteLeaderboard(request, caller, parts[2]) : ListLeaderboard(request, parts[2]);
  } catch (const JsonFields::WrongType&) {
    return Error(kInvalidArgument, "Malformed request body.");
  }
}

// Logs in by device id and makes the account on first use. The input is checked in full before the
// transaction begins, and each refusal inside it returns without reaching Commit. Tokens are
// issued after the commit, so a client does not hold one for an account that was not stored.
HttpResponse HttpApi::AuthenticateDevice(const HttpRequest& request) {
  auto body = Body(request);
  if (!body) return Error(kInvalidArgument, "Malformed request body.");
  const std::string deviceId = JsonFields::String(*body, "id").value_or("");
  const auto vars = Vars(*body);
  // Starts as true, so a request without "create" may make an account. Nullopt is left for a value
  // that ParseBool cannot read.
  std::optional<bool> create = true;
  if (auto text = request.Query("create"); text && !text->empty()) create = ParseBool(*text);
  if (!create) return Error(kInvalidArgument, "Invalid create value.");
  const std::string username = request.Query("username").value_or("");

  if (deviceId.empty()) return Error(kInvalidArgument, "Device ID is required.");
  if (deviceId.size() < 10 || deviceId.size() > 128)
    return Error(kInvalidArgument, "Device ID invalid, must be 10-128 bytes.");
  if (!PrintableNoSpaces(deviceId))
    return Error(kInvalidArgument, "Device ID invalid, no spaces or control characters allowed.");
  if (!username.empty() && !PrintableNoSpaces(username))
    return Error(kInvalidArgument, "Username invalid, no spaces or control characters allowed.");
  if (username.size() > 128) return Error(kInvalidArgument, "Username invalid, must be 1-128 bytes.");

  // The login's writes (the account, its wallet, its role) are one commit.
  Transaction tx(s_.accounts.database());
  auto account = s_.accounts.FindByDevice(deviceId);
  const bool created = !account;
  if (created) {
    if (!*create) return Error(kNotFound, "User account not found.");
    // Asked only for new accounts: when the server is full, devices it already knows can still log
    // in.
    if (s_.accounts.Count() >= s_.options.maxAccounts) {
      s_.log.Warning("A device login was refused: the server holds its most accounts");
      return Error(kResourceExhausted, "No more accounts can be made.");
    }
    std::string name = username;
    if (name.empty()) {
      // Generated names are drawn again until a free one turns up, while a name the client chose
      // is refused below if it is taken.
      do name = s_.ids.NewUsername();
      while (s_.accounts.UsernameTaken(name));
    } else if (s_.accounts.UsernameTaken(name)) {
      return Error(kAlreadyExists, "Username is already in use.");
    }
    account = s_.accounts.Create(s_.ids.NewUuid(), deviceId, name, s_.clock.NowSeconds());
    s_.log.Info("New account " + account->id + " (" + account->username + ")");
  }
  // Has to stay before the commit, so that the callback's writes join this transaction. It runs at
  // every login, and the flag tells it whether the account is new.
  if (s_.onLogin) s_.onLogin(*account, deviceId, created);
  tx.Commit();
  s_.log.Info("Device login of user " + account->id);
  // A new id for each login, which RefreshSession later carries on.
  return Ok(SessionJson(s_.tokens.Issue(s_.ids.NewUuid(), account->id, account->username, vars), created));
}

// Trades a refresh token for a new pair. The account is read again, so the new token carries the
// current username even if it changed since the login.
HttpResponse HttpApi::RefreshSession(const HttpRequest& request) {
  auto body = Body(request);
  if (!body) return Error(kInvalidArgument, "Malformed request body.");
  const std::string token = JsonFields::String(*body, "token").value_or("");
  if (token.empty()) return Error(kInvalidArgument, "Refresh token is required.");
  auto claims = s_.tokens.VerifyRefresh(token);
  auto account = claims ? s_.accounts.FindById(claims->userId) : std::nullopt;
  if (!account) return Error(kUnauthenticated, "Refresh token invalid or expired.");
  // Vars in the body replace the old ones as a whole and are not merged: an empty object clears
  // them, and leaving the field out keeps those of the refresh token.
  const auto vars = JsonFields::Find(*body, "vars") ? Vars(*body) : claims->vars;
  // Keeps the token id of the login, so the new pair still belongs to the same session.
  return Ok(SessionJson(s_.tokens.Issue(claims->tokenId, account->id, account->username, vars), false));
}

// Answers from the account that CheckSession has just read; only the device list needs another
// query. The devices field is left out when there are none.
HttpResponse HttpApi::GetAccount(const Caller& caller) {
  const Account& a = caller.account;
  Json user = Json::object();
  user["id"] = a.id;
  user["username"] = a.username;
  JsonFields::PutString(user, "display_name", a.displayName);
  JsonFields::PutString(user, "avatar_url", a.avatarUrl);
  JsonFields::PutString(user, "lang_tag", a.langTag);
  JsonFields::PutString(user, "location", a.location);
  JsonFields::PutString(user, "timezone", a.timezone);
  user["metadata"] = a.metadata;
  user["create_time"] = ServerClock::FormatRfc3339(a.createTime);
  user["update_time"] = ServerClock::FormatRfc3339(a.updateTime);
  Json j = Json::object();
  j["user"] = user;
  // A JSON text inside a string, and the same for each user: chips are kept as a storage object by
  // ChipsWallet, not in the account.
  j["wallet"] = "{}";
  Json devices = Json::array();
  for (const auto& id : s_.accounts.Devices(a.id)) devices.push_back({{"id", id}});
  if (!devices.empty()) j["devices"] = devices;
  return Ok(j);
}

HttpResponse HttpApi::UpdateAccount(const HttpRequest& request, const Caller& caller) {
  auto body = Body(request);
  if (!body) return Error(kInvalidArgument, "Malformed request body.");
  // Fields missing from the body stay unset in the update, which keeps "not sent" apart from "sent
  // empty".
  AccountUpdate u;
  u.username = JsonFields::String(*body, "username");
  u.displayName = JsonFields::String(*body, "display_name");
  u.avatarUrl = JsonFields::String(*body, "avatar_url");
  u.langTag = JsonFields::String(*body, "lang_tag");
  u.location = JsonFields::String(*body, "location");
  u.timezone = JsonFields::String(*body, "timezone");
  if (u.username) {
    if (u.username->empty() || u.username->size() > 128 || !PrintableNoSpaces(*u.username))
      return Error(kInvalidArgument, "Username invalid, no spaces or control characters allowed.");
    auto holder = s_.accounts.FindByUsername(*u.username);
    // The caller may send the name they already have; only another account holding it is a
    // conflict.
    if (holder && holder->id != caller.account.id) return Error(kAlreadyExists, "Username is already in use.");
  }
  s_.accounts.Update(caller.account.id, u, s_.clock.NowSeconds());
  return Ok(Json::object());
}

// A missing list reads as an empty one, and missing parts of an id become empty strings for the
// store to judge. The caller's id goes along, so the store can decide what this user may read.
HttpResponse HttpApi::ReadStorage(const HttpRequest& request, const Caller& caller) {
  auto body = Body(request);
  if (!body) return Error(kInvalidArgument, "Malformed request body.");
  std::vector<StorageObjectId> ids;
  if (const Json* list = JsonFields::Find(*body, "object_ids")) {
    if (!list->is_array()) return Error(kInvalidArgument, "Malformed request body.");
    for (const auto& item : *list) {
      ids.push_back({JsonFields::String(item, "collection").value_or(""), JsonFields::String(item, "key").value_or(""),
                     JsonFields::String(item, "user_id").value_or("")});
    }
  }
  std::vector<StorageObject> objects;
  auto outcome = s_.storage.ReadFor(caller.account.id, ids, objects);
  if (!outcome.ok()) return Error(kInvalidArgument, outcome.error);
  Json j = Json::object();
  // Without a result the "objects" field is left out, not sent as an empty array.
  if (!objects.empty()) {
    j["objects"] = Json::array();
    for (const auto& o : objects) j["objects"].push_back(ObjectJson(o));
  }
  return Ok(j);
}

// Collects all writes first and hands them to the store in one call, under the caller's id. One
// malformed item therefore throws before the store is touched.
HttpResponse HttpApi::WriteStorage(const HttpRequest& request, const Caller& caller) {
  auto body = Body(request);
  if (!body) return Error(kInvalidArgument, "Malformed request body.");
  std::vector<StorageWrite> writes;
  if (const Json* list = JsonFields::Find(*body, "objects")) {
    if (!list->is_array()) return Error(kInvalidArgument, "Malformed request body.");
    for (const auto& item : *list) {
      StorageWrite w;
      w.collection = JsonFields::String(item, "collection").value_or("");
      w.key = JsonFields::String(item, "key").value_or("");
      w.value = JsonFields::String(item, "value").value_or("");
      w.version = JsonFields::String(item, "version").value_or("");
      // An object sent without permissions gets 1 for both. An explicit 0 is kept, because
      // value_or only fills in a missing number.
      w.read = static_cast<int>(JsonFields::Int64(item, "permission_read").value_or(1));
      w.write = static_cast<int>(JsonFields::Int64(item, "permission_write").value_or(1));
      writes.push_back(w);
    }
  }
  auto outcome = s_.storage.WriteFor(caller.account.id, writes, s_.clock.NowSeconds());
  if (!outcome.ok()) return Error(kInvalidArgument, outcome.error);
  // Unlike the objects of a read, the acks array is sent even when it is empty.
  Json acks = Json::array();
  for (const auto& o : outcome.acks) {
    Json ack = Json::object();
    ack["collection"] = o.collection;
    ack["key"] = o.key;
    ack["version"] = o.version;
    ack["user_id"] = o.userId;
    ack["create_time"] = ServerClock::FormatRfc3339(o.createTime);
    ack["update_time"] = ServerClock::FormatRfc3339(o.updateTime);
    acks.push_back(ack);
  }
  Json j = Json::object();
  j["acks"] = acks;
  return Ok(j);
}

HttpResponse HttpApi::ListStorage(const HttpRequest& request, const Caller& caller, const std::string& collection,
                                  std::optional<std::string> ownerId) {
  auto limit = ParseLimit(request, 100);
  if (!limit) return Error(kInvalidArgument, "Invalid limit - limit must be between 1 and 100.");
  // An empty owner, as in "?user_id=", counts as no owner at all.
  if (ownerId && ownerId->empty()) ownerId.reset();
  auto outcome = s_.storage.ListFor(caller.account.id, collection, ownerId, *limit, request.Query("cursor").value_or(""));
  if (!outcome.ok()) return Error(kInvalidArgument, outcome.error);
  Json j = Json::object();
  if (!outcome.objects.empty()) {
    j["objects"] = Json::array();
    for (const auto& o : outcome.objects) j["objects"].push_back(ObjectJson(o));
  }
  JsonFields::PutString(j, "cursor", outcome.cursor);
  return Ok(j);
}

// Finds the payload in one of three places: the query for GET, the raw body with "unwrap", and
// otherwise a body holding one JSON string. So the body "{\"a\":1}" in quotes passes {"a":1} to
// the function, while the bare object is refused with 400 unless "unwrap" is given. A blank body
// gives an empty payload.
HttpResponse HttpApi::Rpc(const HttpRequest& request, const std::string& id) {
  const std::string auth = request.Header("authorization");
  if (auth.rfind("Bearer ", 0) != 0) return RpcError(kUnauthenticated, "Auth token required");
  auto claims = s_.tokens.VerifyToken(auth.substr(7));
  auto account = claims ? s_.accounts.FindById(claims->userId) : std::nullopt;
  if (!account) return RpcError(kUnauthenticated, "Auth token invalid");

  // Only the presence of the parameter counts, not its value.
  const bool unwrap = request.HasQuery("unwrap");
  std::string payload;
  if (request.method == "GET") {
    payload = request.Query("payload").value_or("");
  } else if (unwrap) {
    payload = request.body;
  } else if (request.body.find_first_not_of(" \t\r\n") != std::string::npos) {
    auto parsed = JsonFields::Parse(request.body);
    if (!parsed) return RpcError(kInvalidArgument, "json: invalid JSON input");
    if (!parsed->is_string()) {
      // Names the JSON type found, in the wording of Go's JSON decoder.
      const char* type = parsed->is_object() ? "object" : parsed->is_array() ? "array"
                         : parsed->is_boolean() ? "bool" : parsed->is_number() ? "number" : "null";
      return RpcError(kInvalidArgument, std::string("json: cannot unmarshal ") + type + " into Go value of type string");
    }
    payload = parsed->get<std::string>();
  }
  // Looked up after the token and the body, so a bad token or body is reported before an unknown
  // function.
  const RpcFunction* fn = s_.functions.Find(id);
  if (!fn) return RpcError(kNotFound, "RPC function not found");
  RpcResult result;
  try {
    result = (*fn)(RpcContext{account->id, account->username, "", claims->vars}, payload);
  } catch (const std::exception& e) {
    // The details go to the log; the client sees only a general message with status 500.
    s_.log.Error("RPC " + id + " failed: " + e.what());
    return RpcError(kInternal, "Internal error.");
  }
  // A function refuses by setting a gRPC code other than 0, which also decides the HTTP status: 3
  // gives 400.
  if (result.code != 0) return RpcError(result.code, result.message);
  if (unwrap) {
    // The raw payload goes back under the content type of the request, or as plain text if it
    // named none.
    const std::string type = request.Header("content-type");
    return {200, type.empty() ? "text/plain" : type, result.payload, {}};
  }
  Json j = Json::object();
  JsonFields::PutString(j, "payload", result.payload);
  return Ok(j);
}

// Accepts a score for a configured board. An unknown or authoritative board is refused before the
// body is read, so those errors come first even when the body is malformed.
HttpResponse HttpApi::WriteLeaderboard(const HttpRequest& request, const Caller& caller, const std::string& id) {
  const LeaderboardSettings* board = nullptr;
  for (const auto& b : s_.options.leaderboards)
    if (b.id == id) board = &b;
  if (!board) return Error(kNotFound, "Leaderboard not found.");
  if (board->authoritative) return Error(kPermissionDenied, "Leaderboard only allows authoritative submissions.");
  auto body = Body(request);
  if (!body) return Error(kInvalidArgument, "Malformed request body.");
  // The fields may sit inside "record" or directly in the body; with "record" present, those
  // outside it are ignored.
  const Json& record = JsonFields::Find(*body, "record") ? *JsonFields::Find(*body, "record") : *body;
  const int64_t score = JsonFields::Int64(record, "score").value_or(0);
  const int64_t subscore = JsonFields::Int64(record, "subscore").value_or(0);
  std::string metadata = JsonFields::String(record, "metadata").value_or("");
  if (metadata.empty()) metadata = "{}";
  // Metadata is a string that must itself hold a JSON object: "[1]" is valid JSON but refused.
  // Empty text has become "{}" by now and passes.
  if (auto m = JsonFields::Parse(metadata); !m || !m->is_object())
    return Error(kInvalidArgument, "Metadata value must be JSON, if provided.");
  return Ok(RecordJson(s_.leaderboards.Write(*board, caller.account.id, caller.account.username, score, subscore,
                                            metadata, s_.clock.NowSeconds())));
}

// Answers one page of the ranking and, apart from it, the records of the owners asked for. The
// cursor is the Base64 form of a plain offset into the ranking, so records that change rank
// between two requests can be repeated or missed.
HttpResponse HttpApi::ListLeaderboard(const HttpRequest& request, const std::string& id) {
  const LeaderboardSettings* board = nullptr;
  for (const auto& b : s_.options.leaderboards)
    if (b.id == id) board = &b;
  if (!board) return Error(kNotFound, "Leaderboard not found.");
  auto limit = ParseLimit(request, 1000);
  if (!limit) return Error(kInvalidArgument, "Invalid limit - limit must be between 1 and 1000.");
  size_t offset = 0;
  if (auto cursor = request.Query("cursor"); cursor && !cursor->empty()) {
    auto text = Crypto::Base64Decode(*cursor);
    try {
      if (!text) throw std::invalid_argument("cursor");
      // Text that is no number, or one too large, throws and gives the same 400 as bad Base64.
      offset = std::stoul(*text);
    } catch (const std::exception&) {
      return Error(kInvalidArgument, "Malformed cursor was used.");
    }
  }
  // The parameter may be repeated, and each value may be a comma list. Empty pieces are dropped:
  // "a,,b" gives a and b.
  std::vector<std::string> owners;
  for (auto [it, end] = request.query.equal_range("owner_ids"); it != end; ++it) {
    size_t start = 0;
    while (start <= it->second.size()) {
      size_t comma = it->second.find(',', start);
      if (comma == std::string::npos) comma = it->second.size();
      if (comma > start) owners.push_back(it->second.substr(start, comma - start));
      start = comma + 1;
    }
  }
  const auto ranked = s_.leaderboards.Ranked(*board);
  Json j = Json::object();
  Json records = Json::array(), ownerRecords = Json::array();
  // An offset past the end gives no records and is not an error.
  for (size_t i = offset; i < ranked.size() && i < offset + *limit; ++i) records.push_back(RecordJson(ranked[i]));
  // Walks the whole ranking, not just the page, so an owner far down is still found; the result
  // follows rank order, not the order asked for.
  for (const auto& r : ranked)
    if (std::find(owners.begin(), owners.end(), r.ownerId) != owners.end()) ownerRecords.push_back(RecordJson(r));
  if (!records.empty()) j["records"] = records;
  if (!ownerRecords.empty()) j["owner_records"] = ownerRecords;
  // Sent only while records remain. With 250 records and a limit of 100 the first page gives 100,
  // the second 200, and the third has no cursor, because 300 is not below 250.
  if (offset + *limit < ranked.size())
    j["next_cursor"] = Crypto::Base64Encode(std::to_string(offset + *limit), true);
  JsonFields::PutInt64(j, "rank_count", static_cast<int64_t>(ranked.size()));
  return Ok(j);
}

}  // namespace DevServer
