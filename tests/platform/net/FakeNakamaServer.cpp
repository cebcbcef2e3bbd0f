/*
 * Runs an HTTP and WebSocket server on a loopback port inside the test process, with its users,
 * storage, leaderboards and functions held in memory. A single network thread runs the io_context:
 * each accepted connection reads one request, which is either answered through Route or upgraded
 * to a WsSession whose messages go to OnSocketMessage. Tests set up and inspect the state from
 * their own thread under one mutex, and the network thread signals a condition variable when it
 * records something. Work that touches live sockets is posted to the network thread instead, which
 * alone owns the connection lists. The destructor closes everything on that thread and then joins
 * it.
 */
#include "tests/platform/net/FakeNakamaServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace net_test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Json = nlohmann::json;

// Collects bytes in a bit buffer and emits a character for every six bits. For "M" (01001101) the
// loop emits 010011, 'T'; the two bits left over are shifted up to 010000, 'Q'. The result is
// "TQ==" in the standard form and "TQ" in the URL form, which is not padded. High bits that shift
// out of the unsigned buffer no longer matter, since only the low ones are read.
std::string Base64(const std::string& bytes, bool url) {
  const char* alphabet = url ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
                             : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int bits = 0;
  unsigned buffer = 0;
  for (unsigned char c : bytes) {
    buffer = (buffer << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += alphabet[(buffer >> bits) & 63];
    }
  }
  if (bits > 0) out += alphabet[(buffer << (6 - bits)) & 63];
  if (!url)
    while (out.size() % 4) out += '=';
  return out;
}

// Undoes percent escapes, so "a%2Fb" becomes "a/b". A '%' without two characters after it is
// copied as it stands. A plus sign means a space only in a query, so the path is decoded with
// plusIsSpace false.
std::string Decode(std::string_view text, bool plusIsSpace) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else if (text[i] == '+' && plusIsSpace) {
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Lower(std::string text) {
  // The unsigned char parameter keeps the argument of tolower in its valid range for bytes above
  // 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Turns the code of an error body into the HTTP status sent with it: 5 gives 404, and a code not
// listed, such as 13, gives 500.
int HttpStatusOf(int code) {
  switch (code) {
    case 3: return 400;
    case 5: return 404;
    case 6: return 409;
    case 7: return 403;
    case 9: return 400;
    case 16: return 401;
    default: return 500;
  }
}

// The defaults form a plain success with an empty JSON object. When hang is set nothing is written
// to the client, so status and body are ignored.
struct Answer {
  int status = 200;
  std::string body = "{}";
  bool hang = false;
};

Answer Error(int code, const std::string& message) {
  return Answer{HttpStatusOf(code), Json{{"code", code}, {"message", message}}.dump()};
}

struct User {
  std::string userId;
  std::string username;
  std::string deviceId;
  std::string displayName;
};

struct Object {
  std::string collection, key, userId, value, version;
  // Route lets everyone read an object with 2 and only its owner with 1; with any other value a
  // read by id leaves the object out.
  int read = 1;
  int write = 1;
};

Json ObjectJson(const Object& o) {
  Json j = {{"collection", o.collection}, {"key", o.key}, {"value", o.value}, {"version", o.version},
            {"permission_read", o.read},  {"permission_write", o.write},
            {"create_time", "2026-01-02T03:04:05Z"}, {"update_time", "2026-01-02T03:04:05Z"}};
  // An object without an owner is sent without a user_id field rather than with an empty one.
  if (!o.userId.empty()) j["user_id"] = o.userId;
  return j;
}

}  // namespace

// Declared ahead because Impl holds pointers to sessions while the session itself uses members of
// Impl.
struct WsSession;

struct FakeNakamaServer::Impl {
  asio::io_context io{1};
  tcp::acceptor acceptor{io};
  std::thread thread;
  int port = 0;

  // Guards the fields from serverKey to versionCount, which the test thread and the network thread
  // share. It is mutable so that the const accessors can lock it. It is not recursive, so code
  // that holds it must not call a public accessor.
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::string serverKey = "defaultkey";
  int64_t tokenExpire = 4102444800;  // 2100-01-01
  std::map<std::string, RpcFunction> functions;  // by lowercased id
  std::map<std::string, User> users;             // by device id
  std::map<std::string, std::string> tokens;     // session token -> device id
  // Kept apart from the session tokens, so that a refresh token is not accepted as a bearer token.
  std::map<std::string, std::string> refreshTokens;
  std::vector<Object> objects;
  std::set<std::string> boards;
  std::map<std::string, std::vector<Json>> records;
  std::set<std::string> matches;
  bool hangHttp = false;
  bool hangUpgrades = false;
  bool frozen = false;
  std::vector<HttpRequest> httpRequests;
  std::vector<std::string> socketMessages;
  std::vector<std::string> upgradeTargets;
  int pingFrames = 0;
  int openSockets = 0;
  int userCount = 0;
  int versionCount = 0;

  // Network thread only.
  std::vector<std::shared_ptr<WsSession>> sessions;
  // Holding a connection here keeps its socket open without an answer. Entries stay until the
  // destructor clears them, so switching a hang off does not release requests already caught.
  std::vector<std::shared_ptr<void>> hung;
  std::vector<std::function<void()>> closers;  // of every connection, for the end
  // Replies held back for ReleaseDeferredReversed. The weak pointer lets a session end while its
  // reply waits.
  std::vector<std::pair<std::weak_ptr<WsSession>, std::string>> deferred;

  void Accept();
  Answer Route(const HttpRequest& request);
  void OnSocketMessage(const std::shared_ptr<WsSession>& session, const std::string& text);

  // Called with the mutex held, so a waiter sees the change complete when it wakes.
  void Changed() { changed.notify_all(); }

  // The server key is the user name and the password is empty, hence the colon at the end before
  // encoding. The caller holds the lock.
  std::string Basic() const { return "Basic " + Base64(serverKey + ":", false); }

  // The user of a bearer token (lock held), or null.
  const User* Caller(const HttpRequest& request) {
    const std::string prefix = "Bearer ";
    if (request.authorization.rfind(prefix, 0) != 0) return nullptr;
    // Being in the map is what makes a token valid; its exp claim is not compared with a clock.
    auto it = tokens.find(request.authorization.substr(prefix.size()));
    if (it == tokens.end()) return nullptr;
    // The pointer leads into the map. Inserting other users does not move a std::map entry, so it
    // stays good while this one remains.
    return &users[it->second];
  }

  // Needs the lock held. Both tokens are registered before they are returned, so they work at
  // once, and older tokens of the user stay registered. The refresh token expires 7200 seconds
  // after the session token. The created field is present only for a new account.
  Json Tokens(const User& user, bool created) {
    const std::string token = MakeToken(user.userId, user.username, tokenExpire);
    const std::string refresh = MakeToken(user.userId, user.username, tokenExpire + 7200, {{"refresh", "1"}});
    tokens[token] = user.deviceId;
    refreshTokens[refresh] = user.deviceId;
    Json j = {{"token", token}, {"refresh_token", refresh}};
    if (created) j["created"] = true;
    return j;
  }

  Json RecordJson(const Json& record) { return record; }
};

// One upgraded connection, used on the network thread. Each pending operation captures a shared
// pointer to the session, which keeps it alive until its handler has run. The server pointer is
// not owning, so Impl must outlive the session.
struct WsSession : std::enable_shared_from_this<WsSession> {
  websocket::stream<beast::tcp_stream> ws;
  beast::flat_buffer buffer;
  std::deque<std::string> queue;
  bool writing = false;
  FakeNakamaServer::Impl* server;
  User user;
  std::string sessionId;

  WsSession(tcp::socket socket, FakeNakamaServer::Impl* owner, User who, std::string id)
      : ws(std::move(socket)), server(owner), user(std::move(who)), sessionId(std::move(id)) {}

  void Start(http::request<http::string_body> request) {
    // Captures the bare this because the stream owns the callback: a shared pointer here would
    // make the session keep itself alive forever. Beast runs the callback from within a read, so
    // pings are counted only while one is pending.
    ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
      if (kind != websocket::frame_type::ping) return;
      std::lock_guard lock(server->mutex);
      ++server->pingFrames;
      server->Changed();
    });
    auto self = shared_from_this();
    // The weak pointer keeps this list from prolonging the life of sessions that have already
    // ended.
    server->closers.push_back([weak = std::weak_ptr<WsSession>(self)] {
      if (auto session = weak.lock()) session->Drop();
    });
    ws.async_accept(request, [self](beast::error_code ec) {
      if (ec) return;
      // Joins the list only after a successful handshake, so Push and the close calls reach no
      // half-open session and openSockets counts only completed upgrades.
      self->server->sessions.push_back(self);
      {
        std::lock_guard lock(self->server->mutex);
        ++self->server->openSockets;
        self->server->Changed();
      }
      self->Read();
    });
  }

  void Read() {
    auto self = shared_from_this();
    ws.async_read(buffer, [self](beast::error_code ec, size_t) {
      if (ec) return self->Gone();
      std::string text = beast::buffers_to_string(self->buffer.data());
      // Empties the buffer before the next read, which would otherwise append the new message to
      // the old one.
      self->buffer.consume(self->buffer.size());
      self->server->OnSocketMessage(self, text);
      {
        std::lock_guard lock(self->server->mutex);
        // Freezing acts after the read already pending: that message is still handled, then no new
        // read starts. Later messages and pings go unanswered while the connection stays open,
        // like a peer that has stalled.
        if (self->server->frozen) return;
      }
      self->Read();
    });
  }

  // Must run on the network thread. A stream allows one write at a time, so a message that arrives
  // during a write waits in the queue and is sent by the completion handler.
  void Send(std::string text) {
    queue.push_back(std::move(text));
    if (!writing) WriteNext();
  }

  void WriteNext() {
    writing = true;
    auto self = shared_from_this();
    ws.text(true);
    // The buffer only refers to the front string, which must therefore stay in place until the
    // handler pops it. Appending to a deque does not move its elements, so Send may queue more
    // meanwhile.
    ws.async_write(asio::buffer(queue.front()), [self](beast::error_code ec, size_t) {
      self->queue.pop_front();
      self->writing = false;
      if (ec) return;
      if (!self->queue.empty()) self->WriteNext();
    });
  }

  // Ends the session politely with a close frame, in contrast to Drop, which cuts the TCP
  // connection so that the client sees no closing handshake.
  void Close() {
    auto self = shared_from_this();
    ws.async_close(websocket::close_code::normal, [self](beast::error_code) {});
  }

  void Drop() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws).socket().close(ignored);
  }

  void Gone() {
    auto& list = server->sessions;
    auto it = std::find(list.begin(), list.end(), shared_from_this());
    // A session that is no longer listed has been counted out already, so a second call does
    // nothing and openSockets falls once per session.
    if (it == list.end()) return;
    list.erase(it);
    std::lock_guard lock(server->mutex);
    --server->openSockets;
    server->Changed();
  }
};

namespace {

// Serves a single request and then closes or hands its socket to a WsSession. Only the pending
// handlers, or the hung list, keep the object alive.
struct HttpConnection : std::enable_shared_from_this<HttpConnection> {
  beast::tcp_stream stream;
  beast::flat_buffer buffer;
  http::request<http::string_body> request;
  http::response<http::string_body> response;
  FakeNakamaServer::Impl* server;

  HttpConnection(tcp::socket socket, FakeNakamaServer::Impl* owner) : stream(std::move(socket)), server(owner) {}

  void Start() {
    auto self = shared_from_this();
    server->closers.push_back([weak = std::weak_ptr<HttpConnection>(self)] {
      if (auto connection = weak.lock()) {
        beast::error_code ignored;
        connection->stream.socket().close(ignored);
      }
    });
    http::async_read(stream, buffer, request, [self](beast::error_code ec, size_t) {
      // On a read error nothing else is started, so the handler's reference is the last one and
      // the socket closes with the object.
      if (!ec) self->Handle();
    });
  }

  // Splits the target at the raw separators first and decodes the pieces afterwards, so an escaped
  // '&' or '=' stays inside its value. "/ws?token=a%3Db&create" gives the path "/ws", token "a=b"
  // and create with an empty value.
  static FakeNakamaServer::HttpRequest Parse(const http::request<http::string_body>& raw) {
    FakeNakamaServer::HttpRequest request;
    request.method = std::string(raw.method_string());
    const std::string target(raw.target());
    const size_t q = target.find('?');
    request.path = Decode(target.substr(0, q), false);
    if (q != std::string::npos) {
      std::string_view rest = std::string_view(target).substr(q + 1);
      while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        // Only the first '=' separates name and value; any further one belongs to the value.
        const size_t eq = pair.find('=');
        if (!pair.empty())
          request.query.emplace(Decode(pair.substr(0, eq), true),
                                eq == std::string_view::npos ? "" : Decode(pair.substr(eq + 1), true));
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
      }
    }
    request.authorization = std::string(raw[http::field::authorization]);
    request.body = raw.body();
    return request;
  }

  void Handle() {
    // The parsed copy is made before Upgrade moves the raw request away.
    const FakeNakamaServer::HttpRequest parsed = Parse(request);
    if (websocket::is_upgrade(request)) return Upgrade(parsed);
    const Answer answer = server->Route(parsed);
    if (answer.hang) {
      // Without this reference the connection would be destroyed on return, and the client would
      // see a closed socket instead of silence.
      server->hung.push_back(shared_from_this());
      return;
    }
    Respond(answer.status, answer.body, "application/json");
  }

  // The response is a member because the asynchronous write reads it after this method has
  // returned. prepare_payload derives the content length from the body, so it has to follow the
  // assignment. The sending side is shut down afterwards, in line with keep_alive(false).
  void Respond(int status, std::string body, const char* type) {
    response.version(11);
    response.result(static_cast<http::status>(status));
    response.set(http::field::content_type, type);
    response.keep_alive(false);
    response.body() = std::move(body);
    response.prepare_payload();
    auto self = shared_from_this();
    http::async_write(stream, response, [self](beast::error_code, size_t) {
      beast::error_code ignored;
      self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    });
  }

  void Upgrade(const FakeNakamaServer::HttpRequest& parsed) {
    User user;
    bool known = false;
    {
      std::lock_guard lock(server->mutex);
      // Recorded before any decision, so refused and hanging upgrades show up in UpgradeTargets as
      // well.
      server->upgradeTargets.push_back(std::string(request.target()));
      server->Changed();
      if (server->hangUpgrades) {
        server->hung.push_back(shared_from_this());
        return;
      }
      // A socket is authorised by the token in the query, not by the Authorization header.
      auto it = server->tokens.find(parsed.Query("token"));
      if (parsed.path == "/ws" && it != server->tokens.end()) {
        // The session gets a copy of the user, so a later change of the account does not reach a
        // socket that is already open.
        user = server->users[it->second];
        known = true;
      }
    }
    if (!known) return Respond(401, "Missing or invalid token\n", "text/plain");
    static int sessions = 0;
    // Releasing the socket moves the live connection into the session; this object has no further
    // part in it.
    auto session = std::make_shared<WsSession>(stream.release_socket(), server, user,
                                               "session-" + std::to_string(++sessions));
    session->Start(std::move(request));
  }
};

}  // namespace

void FakeNakamaServer::Impl::Accept() {
  acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
    // An error, such as the acceptor being closed by the destructor, ends the chain; otherwise
    // each accept starts the next one.
    if (ec) return;
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    std::make_shared<HttpConnection>(std::move(socket), this)->Start();
    Accept();
  });
}

// Holds the lock from start to end, except while an RPC function runs. The request is recorded
// before the hang check, so a test can see a request that never gets an answer. The two login
// routes check the server key and come before the bearer check, because their callers have no
// session token yet.
Answer FakeNakamaServer::Impl::Route(const HttpRequest& request) {
  std::unique_lock lock(mutex);
  httpRequests.push_back(request);
  Changed();
  if (hangHttp) return Answer{0, "", true};
  const std::string& path = request.path;
  // Parsing without exceptions turns malformed text into a value that is neither object nor
  // string, and an empty body becomes null. The login routes test is_object first because value()
  // throws on other types.
  const Json body = Json::parse(request.body.empty() ? "null" : request.body, nullptr, false);

  if (path == "/v2/account/authenticate/device" && request.method == "POST") {
    if (request.authorization != Basic()) return Error(16, "Server key invalid");
    const std::string id = body.is_object() ? body.value("id", "") : "";
    if (id.empty()) return Error(3, "Device ID is required.");
    if (id.size() < 10 || id.size() > 128) return Error(3, "Device ID invalid, must be 10-128 bytes.");
    auto it = users.find(id);
    // A known device logs in whatever the create parameter says; create=false only prevents a new
    // account.
    if (it != users.end()) return Answer{200, Tokens(it->second, false).dump()};
    if (request.Query("create") == "false") return Error(5, "User account not found.");
    std::string username = request.Query("username");
    if (username.empty()) username = "user" + std::to_string(++userCount);
    // Checked before the user is inserted, so a refused name leaves no account behind.
    for (const auto& [device, user] : users)
      if (user.username == username) return Error(6, "Username is already in use.");
    char uid[64];
    // The id is numbered by the size of the user map, padded to twelve digits: the first user's
    // ends in 000000000001. Users added through RegisterUser count too.
    std::snprintf(uid, sizeof uid, "6f3c0000-0000-4000-8000-%012d", static_cast<int>(users.size() + 1));
    User& user = users[id];
    user = User{uid, username, id, ""};
    return Answer{200, Tokens(user, true).dump()};
  }
  if (path == "/v2/account/session/refresh" && request.method == "POST") {
    if (request.authorization != Basic()) return Error(16, "Server key invalid");
    auto it = refreshTokens.find(body.is_object() ? body.value("token", "") : "");
    if (it == refreshTokens.end()) return Error(16, "Refresh token invalid or expired.");
    return Answer{200, Tokens(users[it->second], false).dump()};
  }

  const User* caller = Caller(request);
  if (!caller) return Error(16, "Auth token invalid");

  if (path == "/v2/account" && request.method == "GET") {
    Json user = {{"id", caller->userId}, {"username", caller->username}, {"lang_tag", "en"},
                 {"metadata", "{}"}, {"create_time", "2026-01-02T03:04:05Z"}};
    if (!caller->displayName.empty()) user["display_name"] = caller->displayName;
    return Answer{200, Json{{"user", user}, {"wallet", "{}"}, {"devices", {{{"id", caller->deviceId}}}}}.dump()};
  }
  if (path == "/v2/account" && request.method == "PUT") {
    // Users are keyed by device id, so tokens handed out earlier still lead to the account after a
    // rename. Fields missing from the body keep their value.
    User& user = users[caller->deviceId];
    if (body.contains("username")) user.username = body["username"].get<std::string>();
    if (body.contains("display_name")) user.displayName = body["display_name"].get<std::string>();
    return Answer{};
  }
  if (path == "/v2/storage" && request.method == "POST") {
    Json found = Json::array();
    for (const Json& id : body.value("object_ids", Json::array())) {
      for (const Object& o : objects) {
        // An id without user_id matches only objects that have no owner. Objects that are missing
        // or not readable by the caller are left out without an error.
        if (o.collection != id.value("collection", "") || o.key != id.value("key", "") ||
            o.userId != id.value("user_id", ""))
          continue;
        if (o.read == 2 || (o.read == 1 && o.userId == caller->userId)) found.push_back(ObjectJson(o));
      }
    }
    return Answer{200, found.empty() ? "{}" : Json{{"objects", found}}.dump()};
  }
  if (path == "/v2/storage" && request.method == "PUT") {
    Json acks = Json::array();
    for (const Json& w : body.value("objects", Json::array())) {
      const std::string value = w.value("value", "");
      // Looks only at the first character that is not blank: "  {}" passes, while "[1]", "5" and
      // an empty value are refused.
      if (value.find_first_not_of(" \t\r\n") == std::string::npos || value[value.find_first_not_of(" \t\r\n")] != '{')
        return Error(3, "Value must be a JSON object.");
      // The owner is part of the match, so a caller can only replace objects of their own.
      auto it = std::find_if(objects.begin(), objects.end(), [&](const Object& o) {
        return o.collection == w.value("collection", "") && o.key == w.value("key", "") &&
               o.userId == caller->userId;
      });
      const std::string version = w.value("version", "");
      // The version "*" asks for creation only and fails if the object exists. Other version
      // values are not compared.
      if (version == "*" && it != objects.end()) return Error(3, "Storage write rejected - version check failed.");
      // insert may reallocate the vector, so the iterator is taken from its result; the assignment
      // and the ack below rely on it.
      if (it == objects.end()) it = objects.insert(objects.end(), Object{});
      *it = Object{w.value("collection", ""), w.value("key", ""), caller->userId, value,
                   "v" + std::to_string(++versionCount), w.value("permission_read", 1), w.value("permission_write", 1)};
      acks.push_back({{"collection", it->collection}, {"key", it->key}, {"version", it->version},
                      {"user_id", it->userId}});
    }
    return Answer{200, Json{{"acks", acks}}.dump()};
  }
  if (path.rfind("/v2/storage/", 0) == 0 && request.method == "GET") {
    // 12 is the length of "/v2/storage/".
    const std::string collection = path.substr(12);
    const std::string owner = request.Query("user_id");
    const int limit = request.Query("limit").empty() ? 1 : std::stoi(request.Query("limit"));
    if (limit < 1 || limit > 100) return Error(3, "Invalid limit - limit must be between 1 and 100.");
    size_t start = 0;
    if (const std::string cursor = request.Query("cursor"); !cursor.empty()) {
      if (cursor.rfind("page:", 0) != 0) return Error(3, "Malformed cursor was used.");
      // The cursor is an offset into the sorted list. With five objects and a limit of 2 the pages
      // start at 0, 2 and 4, with the cursors "page:2" and "page:4"; the last page has none
      // because 4 + 2 is not below 5.
      start = std::stoul(cursor.substr(5));
    }
    std::vector<Object> listed;
    for (const Object& o : objects)
      if (o.collection == collection && (owner.empty() ? o.read == 2 : o.userId == owner)) listed.push_back(o);
    // Sorting by key gives offsets the same meaning from one request to the next, whatever order
    // the objects were written in.
    std::sort(listed.begin(), listed.end(), [](const Object& a, const Object& b) { return a.key < b.key; });
    Json page = Json::array();
    for (size_t i = start; i < listed.size() && i < start + limit; ++i) page.push_back(ObjectJson(listed[i]));
    Json answer = Json::object();
    if (!page.empty()) answer["objects"] = page;
    if (start + limit < listed.size()) answer["cursor"] = "page:" + std::to_string(start + limit);
    return Answer{200, answer.dump()};
  }
  if (path.rfind("/v2/rpc/", 0) == 0 && request.method == "POST") {
    const std::string id = Lower(path.substr(8));
    // The payload travels as a JSON string, so an object has to be encoded twice. A bare object in
    // the body gets the 400 below.
    if (!body.is_string()) {
      const std::string text = "json: cannot unmarshal object into Go value of type string";
      return Answer{400, Json{{"error", text}, {"message", text}, {"code", 3}}.dump()};
    }
    auto it = functions.find(id);
    if (it == functions.end())
      return Answer{404, R"({"error":"RPC function not found","message":"RPC function not found","code":5})"};
    // The function is copied and the lock released before the call, so it may use the server's own
    // locked methods without a deadlock. Neither the iterator nor the caller pointer may be used
    // after this point.
    RpcFunction function = it->second;
    lock.unlock();
    const RpcAnswer answer = function(body.get<std::string>());
    // A negative errorCode means success; zero and above is sent as an error. The silent and defer
    // fields have an effect only on the socket path.
    if (answer.errorCode >= 0)
      return Answer{HttpStatusOf(answer.errorCode),
                    Json{{"error", answer.errorMessage}, {"message", answer.errorMessage}, {"code", answer.errorCode}}
                        .dump()};
    return Answer{200, Json{{"payload", answer.payload}}.dump()};
  }
  if (path.rfind("/v2/leaderboard/", 0) == 0) {
    const std::string board = path.substr(16);
    if (!boards.count(board)) return Error(5, "Leaderboard not found.");
    auto& list = records[board];
    if (request.method == "POST") {
      // The score may come as a string or a number and is stored as a string in both cases.
      const Json& score = body["score"];
      Json record = {{"leaderboard_id", board},
                     {"owner_id", caller->userId},
                     {"username", caller->username},
                     {"score", score.is_string() ? score.get<std::string>() : std::to_string(score.get<int64_t>())},
                     {"num_score", 1},
                     {"metadata", body.value("metadata", "{}")},
                     {"rank", "1"},
                     {"max_num_score", 1000000}};
      // Keeps one record per owner: a new score replaces the old one even if it is lower.
      std::erase_if(list, [&](const Json& r) { return r["owner_id"] == caller->userId; });
      list.push_back(record);
      return Answer{200, record.dump()};
    }
    Json answer = {{"records", list}, {"rank_count", std::to_string(list.size())}};
    Json owners = Json::array();
    // The owner_ids parameter may be repeated, and each value picks its own record. The
    // owner_records field is left out when none matches.
    for (auto [it, end] = request.query.equal_range("owner_ids"); it != end; ++it)
      for (const Json& r : list)
        if (r["owner_id"] == it->second) owners.push_back(r);
    if (!owners.empty()) answer["owner_records"] = owners;
    return Answer{200, answer.dump()};
  }
  return Error(5, "Not Found");
}

// Locks only for short stretches, so that functions run unlocked as they do over HTTP. Text that
// is not a JSON object cuts the connection. Replies carry the cid of the request, by which a
// client can pair them even when they arrive out of order. A message of a kind not handled below
// is recorded but gets no reply.
void FakeNakamaServer::Impl::OnSocketMessage(const std::shared_ptr<WsSession>& session, const std::string& text) {
  {
    std::lock_guard lock(mutex);
    socketMessages.push_back(text);
    Changed();
  }
  const Json in = Json::parse(text, nullptr, false);
  if (!in.is_object()) return session->Drop();
  const std::string cid = in.value("cid", "");
  auto reply = [&](Json message) {
    message["cid"] = cid;
    session->Send(message.dump());
  };
  auto error = [&](int code, const std::string& message) {
    reply(Json{{"error", {{"code", code}, {"message", message}}}});
  };
  if (in.contains("rpc")) {
    const std::string id = in["rpc"].value("id", "");
    RpcFunction function;
    {
      std::lock_guard lock(mutex);
      auto it = functions.find(Lower(id));
      if (it != functions.end()) function = it->second;
    }
    if (!function) return error(6, "RPC function not found");
    const RpcAnswer answer = function(in["rpc"].value("payload", ""));
    // Leaves the request without a reply, so a test can let the client's call time out.
    if (answer.silent) return;
    Json out;
    if (answer.errorCode >= 0) {
      out = {{"cid", cid}, {"error", {{"code", answer.errorCode}, {"message", answer.errorMessage}}}};
    } else {
      Json rpc = {{"id", id}};
      if (!answer.payload.empty()) rpc["payload"] = answer.payload;
      out = {{"cid", cid}, {"rpc", rpc}};
    }
    // A deferred reply is finished now but sent only by ReleaseDeferredReversed.
    if (answer.defer) deferred.emplace_back(session, out.dump());
    else session->Send(out.dump());
  } else if (in.contains("match_join")) {
    const std::string matchId = in["match_join"].value("match_id", "");
    bool known;
    {
      std::lock_guard lock(mutex);
      known = matches.count(matchId) > 0;
    }
    if (!known) return error(4, "Match not found");
    const Json self = {{"user_id", session->user.userId}, {"session_id", session->sessionId},
                       {"username", session->user.username}};
    reply(Json{{"match", {{"match_id", matchId}, {"authoritative", true}, {"label", ""}, {"self", self}}}});
  } else if (in.contains("match_leave")) {
    // The acknowledgement is an envelope with nothing but the cid. The match is not checked.
    reply(Json::object());
  } else if (in.contains("ping")) {
    // This is a ping sent as a message; ping frames of the WebSocket protocol are counted in
    // pingFrames instead.
    reply(Json{{"pong", Json::object()}});
  }
}

// Binds to port 0 and reads the real port back. The acceptor listens and the first accept is
// pending before the thread starts, so a client can connect as soon as the constructor returns,
// and run() finds work instead of ending at once.
FakeNakamaServer::FakeNakamaServer() : impl_(std::make_shared<Impl>()) {
  tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(asio::socket_base::reuse_address(true));
  impl_->acceptor.bind(endpoint);
  impl_->acceptor.listen();
  impl_->port = impl_->acceptor.local_endpoint().port();
  impl_->Accept();
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

// The cleanup is posted because only the network thread may touch the sockets and lists. The
// acceptor closes first so that no connection is added, and stop() ends run() even if handlers are
// still pending. The bare impl pointer holds because the join waits before impl_ is released.
FakeNakamaServer::~FakeNakamaServer() {
  asio::post(impl_->io, [impl = impl_.get()] {
    beast::error_code ignored;
    impl->acceptor.close(ignored);
    for (auto& close : std::exchange(impl->closers, {})) close();
    impl->hung.clear();
    impl->deferred.clear();
    impl->sessions.clear();
    impl->io.stop();
  });
  impl_->thread.join();
}

int FakeNakamaServer::Port() const { return impl_->port; }

// Builds a token of three parts joined by dots, in unpadded URL Base64. The signature is fixed
// text, so the token can be read but not verified. The issue time is set 3600 seconds before the
// expiry, and vrs appears only if there are variables.
std::string FakeNakamaServer::MakeToken(const std::string& userId, const std::string& username, int64_t expireTime,
                                        const std::map<std::string, std::string>& vars) {
  Json claims = {{"tid", "a1b2c3d4-0000-4000-8000-000000000000"}, {"uid", userId}, {"usn", username}};
  if (!vars.empty()) claims["vrs"] = vars;
  claims["exp"] = expireTime;
  claims["iat"] = expireTime - 3600;
  return Base64(R"({"alg":"HS256","typ":"JWT"})", true) + "." + Base64(claims.dump(), true) + "." +
         Base64("not-a-real-signature", true);
}

void FakeNakamaServer::SetServerKey(const std::string& key) {
  std::lock_guard lock(impl_->mutex);
  impl_->serverKey = key;
}

// Applies to tokens made from now on; those already handed out keep their expiry.
void FakeNakamaServer::SetTokenExpireTime(int64_t unixSeconds) {
  std::lock_guard lock(impl_->mutex);
  impl_->tokenExpire = unixSeconds;
}

// Stored in lower case, as both lookups use it, so "Ping" and "ping" are one function and the
// later registration wins.
void FakeNakamaServer::AddFunction(const std::string& id, RpcFunction function) {
  std::lock_guard lock(impl_->mutex);
  impl_->functions[Lower(id)] = std::move(function);
}

// Adds the object without looking for an existing one. An empty userId makes it ownerless, and the
// version "v0" cannot come from a client write, as those start at "v1".
void FakeNakamaServer::PutObject(const std::string& collection, const std::string& key, const std::string& userId,
                                 const std::string& value, int permissionRead) {
  std::lock_guard lock(impl_->mutex);
  impl_->objects.push_back(Object{collection, key, userId, value, "v0", permissionRead, 1});
}

void FakeNakamaServer::AddLeaderboard(const std::string& id) {
  std::lock_guard lock(impl_->mutex);
  impl_->boards.insert(id);
}

void FakeNakamaServer::AddMatch(const std::string& matchId) {
  std::lock_guard lock(impl_->mutex);
  impl_->matches.insert(matchId);
}

void FakeNakamaServer::SetHangHttp(bool hang) {
  std::lock_guard lock(impl_->mutex);
  impl_->hangHttp = hang;
}

void FakeNakamaServer::SetHangUpgrades(bool hang) {
  std::lock_guard lock(impl_->mutex);
  impl_->hangUpgrades = hang;
}

// Creates the account, or replaces the one on that device, and returns a session token that is
// valid without a login request.
std::string FakeNakamaServer::RegisterUser(const std::string& deviceId, const std::string& userId,
                                           const std::string& username) {
  std::lock_guard lock(impl_->mutex);
  User& user = impl_->users[deviceId];
  user = User{userId, username, deviceId, ""};
  return impl_->Tokens(user, false)["token"].get<std::string>();
}

std::vector<FakeNakamaServer::HttpRequest> FakeNakamaServer::HttpRequests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->httpRequests;
}

std::vector<std::string> FakeNakamaServer::SocketMessages() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->socketMessages;
}

std::vector<std::string> FakeNakamaServer::UpgradeTargets() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->upgradeTargets;
}

int FakeNakamaServer::PingFrames() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->pingFrames;
}

int FakeNakamaServer::OpenSockets() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->openSockets;
}

// The condition is called without the lock because the accessors it uses take it themselves. A
// change between the check and the wait can thus miss its wakeup, so each wait lasts at most 20 ms
// before checking again. With a limit of 0.05 seconds and no change, the waits end near 20, 40 and
// 50 ms, and a last check decides the result.
bool FakeNakamaServer::WaitFor(const std::function<bool()>& condition, double seconds) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition reads the server through its own locked accessors.
  for (;;) {
    if (condition()) return true;
    std::unique_lock lock(impl_->mutex);
    const auto poll = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    if (impl_->changed.wait_until(lock, poll < deadline ? poll : std::chrono::time_point_cast<decltype(poll)::duration>(deadline)) ==
            std::cv_status::timeout &&
        std::chrono::steady_clock::now() >= deadline) {
      lock.unlock();
      return condition();
    }
  }
}

// The envelope is copied into the handler, which may run after this call has returned. It reaches
// the sessions open at that moment.
void FakeNakamaServer::Push(const std::string& envelope) {
  asio::post(impl_->io, [impl = impl_.get(), envelope] {
    for (auto& session : impl->sessions) session->Send(envelope);
  });
}

// Replies deferred as A, B, C go out as C, B, A. Those whose session has ended are skipped.
void FakeNakamaServer::ReleaseDeferredReversed() {
  asio::post(impl_->io, [impl = impl_.get()] {
    auto deferred = std::exchange(impl->deferred, {});
    for (auto it = deferred.rbegin(); it != deferred.rend(); ++it)
      if (auto session = it->first.lock()) session->Send(it->second);
  });
}

void FakeNakamaServer::FreezeSockets() {
  std::lock_guard lock(impl_->mutex);
  impl_->frozen = true;
}

void FakeNakamaServer::CloseSockets() {
  asio::post(impl_->io, [impl = impl_.get()] {
    for (auto& session : impl->sessions) session->Close();
  });
}

void FakeNakamaServer::DropSockets() {
  asio::post(impl_->io, [impl = impl_.get()] {
    // Walks over a copy, so the loop does not depend on the live list, from which Gone removes
    // sessions.
    for (auto& session : std::vector(impl->sessions)) session->Drop();
  });
}

}  // namespace net_test
