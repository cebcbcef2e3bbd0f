/*
 * Provides the game's server access on top of a network client, using a session for requests and a
 * realtime socket for live traffic. Connect obtains the session from the stored token or a device
 * login, opens a socket and hands it to the communication and matchmaking objects, which survive
 * later reconnects. Account, leaderboard, storage and RPC methods go through the client and need a
 * session, not an open socket. Their failure handling differs: some let exceptions reach the
 * caller, others log and return an empty result.
 */
#include "online/server/NakamaServer.h"

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/services/analytics/AppsFlyer.h"
#include "platform/serial/json/ReflectiveJson.h"

namespace GameServer {

NakamaServer::NakamaServer(std::string serverKey, std::string host, int port, std::string deviceUniqueIdentifier,
                           std::string authToken, std::string schema)
    : _client(std::make_unique<engine::net::Client>(std::move(schema), std::move(host), port, std::move(serverKey),
                                                    RequestTimeoutSeconds)),
      _authToken(std::move(authToken)),
      _deviceUniqueIdentifier(std::move(deviceUniqueIdentifier)) {}

NakamaServer::~NakamaServer() {
  // Released in reverse order of creation. The communication object was given a pointer to this
  // server, so both go while the server is still intact.
  _matchmakingManager.reset();
  _serverCommunication.reset();
  // The socket carries handlers bound to this object and, being shared, may outlive it.
  if (_socket) _socket->Unhook();
}

bool NakamaServer::IsConnected() const { return _socket && _socket->IsConnected(); }

engine::Task<IServer*> NakamaServer::Connect() {
  // Callers that arrive during a running attempt share its task, so two quick calls open one
  // socket. Once an attempt has completed, successfully or not, the next call starts a new one.
  if (_attempt.IsValid() && !_attempt.IsCompleted()) return _attempt;
  _attempt = ConnectOnce();
  return _attempt;
}

engine::Task<IServer*> NakamaServer::ConnectOnce() {
  engine::Log::Info("NakamaServer Connect");
  std::shared_ptr<NakamaSocket> socket;
  try {
    // Has to come first: ConnectAsync below dereferences _session, which this call either sets or
    // leaves by throwing.
    co_await RestoreSession();
    socket = NakamaSocket::Create(_client->NewSocket(KeepAliveSeconds, SocketRequestTimeoutSeconds));
    // Handlers are attached before connecting, so an event raised during the connect is not
    // missed.
    socket->Connected += engine::Bind<&NakamaServer::OnSocketConnected>(this);
    socket->Closed += engine::Bind<&NakamaServer::OnSocketClosed>(this);
    socket->ReceivedError += engine::Bind<&NakamaServer::OnSocketReceivedError>(this);
    co_await socket->ConnectAsync(*_session, false, SocketConnectTimeoutSeconds);
  } catch (const engine::TaskCanceledException&) {
    // Cancellation goes on to the awaiting caller instead of being turned into the null result of
    // a failed connect.
    throw;
  } catch (const std::exception& e) {
    // The socket is still null when restoring the session failed. _socket has not been touched
    // yet, so an earlier connection stays in place, and the caller sees the failure as a null
    // server.
    if (socket) socket->Unhook();
    engine::Log::Warning(engine::Format("Nakama connect exception! Message : {0};", e.what()));
    co_return nullptr;
  }
  // The old socket is retired only after the new one has connected. CloseQuietly is not awaited;
  // it takes the pointer by value, which keeps the old socket alive while it closes, even after
  // _socket is overwritten below.
  if (_socket && _socket != socket) {
    _socket->Unhook();
    CloseQuietly(_socket);
  }
  _socket = socket;
  if (_serverCommunication) {
    // Existing objects are pointed at the new socket rather than recreated, so references and
    // subscriptions held by the game stay valid across a reconnect.
    _serverCommunication->UpdateFrom(socket);
    if (_matchmakingManager) _matchmakingManager->UpdateFrom(socket);
    else _matchmakingManager = std::make_unique<GameServer::MatchmakingManager>(socket);
  } else {
    _serverCommunication = std::make_unique<GameServer::ServerCommunication>(socket, this);
    _matchmakingManager = std::make_unique<GameServer::MatchmakingManager>(socket);
  }
  const std::string userId = _session ? _session->UserId() : std::string();
  engine::Log::Info("NakamaServer connected. User id: " + userId);
  // Repeated on every successful connect, because a device login may have produced a session for a
  // different user than before.
  engine::AppsFlyer::SetCustomerUserId(userId);
  co_return this;
}

engine::Task<> NakamaServer::CloseQuietly(std::shared_ptr<ISocket> socket) {
  try {
    co_await socket->CloseAsync();
  } catch (const std::exception&) {
    // A socket already down has nothing to close.
  }
}

// Uses the stored token if it can be read and has not expired; an empty, unreadable or expired
// token leads to a device login. A failed login throws, and since the assignment comes last,
// _session then keeps its former value. _authToken is not updated, so each call begins with the
// same token.
engine::Task<> NakamaServer::RestoreSession() {
  std::optional<engine::net::Session> restored;
  if (!_authToken.empty()) {
    try {
      restored = engine::net::Session::Restore(_authToken);
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("The stored session is unreadable; logging in by device. ") + e.what());
    }
  }
  if (!restored || restored->IsExpired())
    restored = co_await _client->AuthenticateDeviceAsync(_deviceUniqueIdentifier, std::nullopt, true);
  _session = std::move(restored);
}

engine::Task<> NakamaServer::Disconnect() {
  if (!_socket) co_return;
  // The local copy keeps this socket alive during the await even if a reconnect replaces _socket.
  // The member is not reset here, so IsConnected goes on asking the socket itself.
  std::shared_ptr<ISocket> socket = _socket;
  co_await socket->CloseAsync();
}

void NakamaServer::OnSocketConnected() {
  engine::Log::Info("Socket connected.");
  OnSocketConnectedEvent.Invoke();
}

void NakamaServer::OnSocketClosed() {
  engine::Log::Info("Socket disconnected.");
  OnSocketDisconnectedEvent.Invoke();
}

// The message goes to the log only; the event tells listeners that an error happened, without
// details.
void NakamaServer::OnSocketReceivedError(const SocketError& error) {
  engine::Log::Warning(engine::Format("OnSocketReceivedError: {0};", error.message));
  OnSocketReceivedErrorEvent.Invoke();
}

// Callers copy the result into a local before awaiting, because a reconnect or renewal can assign
// _session meanwhile and change what a reference would see.
const engine::net::Session& NakamaServer::RequireSession() const {
  if (!_session) throw engine::InvalidOperationException("No session: the server is not connected.");
  return *_session;
}

// A missing session is a normal answer here, unlike in RequireSession, so this can be asked before
// connecting.
std::optional<std::string> NakamaServer::UserId() const {
  if (!_session) return std::nullopt;
  return _session->UserId();
}

std::optional<std::string> NakamaServer::UserName() const {
  if (!_session) return std::nullopt;
  return _session->Username();
}

// No field can be cleared through this call: an empty location is passed on as "not given", not as
// an empty text.
engine::Task<> NakamaServer::UpdateAccountAsync(std::string username, std::string displayName, std::string avatarUrl,
                                                std::string langTag, std::string location, std::string timezone) {
  engine::net::Session session = RequireSession();
  // An empty value leaves the field as it is.
  auto given = [](std::string value) { return value.empty() ? std::nullopt : std::optional<std::string>(std::move(value)); };
  co_await _client->UpdateAccountAsync(session, given(std::move(username)), given(std::move(displayName)),
                                       given(std::move(avatarUrl)), given(std::move(langTag)),
                                       given(std::move(location)), given(std::move(timezone)));
}

engine::Task<std::string> NakamaServer::GetDisplayName() {
  engine::net::Session session = RequireSession();
  engine::net::Account account = co_await _client->GetAccountAsync(session);
  co_return account.user.displayName;
}

engine::Task<> NakamaServer::SaveLeaderBoard(std::string board, int score) {
  engine::net::Session session = RequireSession();
  engine::net::LeaderboardRecord record = co_await _client->WriteLeaderboardRecordAsync(session, board, score);
  // Logs the record the server returned, not the argument, so the score shown can differ from the
  // one sent.
  engine::Log::Info(engine::Format("New record for '{0}' score '{1}' was saved! on board {2}", record.username,
                                   record.score, record.leaderboardId));
}

engine::Task<std::vector<LeaderboardRecord>> NakamaServer::GetLeaderBoard(std::string board) {
  engine::net::Session session = RequireSession();
  engine::net::LeaderboardRecordList list = co_await _client->ListLeaderboardRecordsAsync(session, board, {}, 1);
  std::vector<LeaderboardRecord> records;
  for (const auto& r : list.records) {
    engine::Log::Info(engine::Format("Record for '{0}' score '{1}'", r.username, r.score));
    // Copied into the game's own record type, so callers do not depend on the network client's
    // types.
    records.push_back(LeaderboardRecord{r.leaderboardId, r.ownerId, r.username, r.score, r.subscore});
  }
  co_return records;
}

// The reply payload is an envelope. A non-empty error in it is logged and gives nullopt; otherwise
// jsonData is returned, which may be an empty string. Exceptions from the request or from parsing
// the envelope are not caught, so callers must be ready for both kinds of failure.
engine::Task<std::optional<std::string>> NakamaServer::RPCCallJson(std::string rpcId, std::string body) {
  engine::Log::Info("RPCCall id : " + rpcId + "  with dto: " + body + " ;");
  engine::net::Session session = RequireSession();
  engine::net::RpcResult result = co_await _client->RpcAsync(session, rpcId, body);
  const auto envelope = serial::JsonUtility::FromJson<ServerTransportProtocol>(result.payload);
  if (!envelope.error.empty()) {
    engine::Log::Error("RPC Error : " + envelope.error);
    co_return std::nullopt;
  }
  co_return envelope.jsonData;
}

engine::Task<int> NakamaServer::CountKeysInCollection(std::string collectionName) {
  std::shared_ptr<Int32DTO> count = co_await RPCCall<Int32DTO>(std::string(RPCId::CollectionCount), StringDTO(collectionName));
  // Zero can mean an empty collection or a call that gave no result.
  co_return count ? count->value : 0;
}

engine::Task<> NakamaServer::RemoveFromCollection(std::string collection, std::string key) {
  CollectionObjectKey body;
  body.collection = std::move(collection);
  body.elementKey = std::move(key);
  // The returned value is ignored, so an error reported in the envelope shows up only in the log.
  co_await RPCCallJson(std::string(RPCId::RemoveFromCollection), GameServer::ToJson(body));
}

// Common path for reading the user's own objects. A failure is logged, onError is called and the
// result is nullopt; cancellation is rethrown without calling onError.
engine::Task<std::optional<std::string>> NakamaServer::ReadOwn(std::string collection, std::string key,
                                                               engine::Action<> onError, bool restoreExpired) {
  try {
    // Renewal must precede the copy of the session below, or the request would still carry the
    // expired one.
    if (restoreExpired && _session && _session->IsExpired()) co_await RestoreSession();
    engine::net::Session session = RequireSession();
    std::vector<engine::net::StorageObjectId> ids(1);
    ids[0].collection = collection;
    ids[0].key = key;
    ids[0].userId = session.UserId();
    std::vector<engine::net::StorageObject> objects = co_await _client->ReadStorageObjectsAsync(session, ids);
    for (const auto& object : objects)
      if (object.collection == collection && object.key == key) co_return object.value;
    // Thrown into the handler below so that a missing object takes the same route as a failed
    // request.
    throw engine::KeyNotFoundException("No object " + collection + "/" + key + " for this user.");
  } catch (const engine::TaskCanceledException&) {
    throw;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Unable to get storage data: ") + e.what());
    // The callback's owner may have gone during the await, hence the call through InvokeIfAlive.
    onError.InvokeIfAlive();
  }
  co_return std::nullopt;
}

engine::Task<std::optional<std::string>> NakamaServer::ReadUserDataJson(std::string key, engine::Action<> onError) {
  // Passing false means an expired session is used as it is, whereas ReadDataJson renews it first.
  return ReadOwn("UserData", std::move(key), std::move(onError), false);
}

engine::Task<std::optional<std::string>> NakamaServer::ReadDataJson(std::string collection, std::string key,
                                                                    engine::Action<> onError) {
  return ReadOwn(std::move(collection), std::move(key), std::move(onError), true);
}

// Reads an object of the given user. Unlike ReadOwn, a missing object is an ordinary nullopt
// without an error, and a failed request throws to the caller.
engine::Task<std::optional<std::string>> NakamaServer::ReadDataJson(std::string collection, std::string key,
                                                                    std::string userId, engine::Action<>) {
  engine::net::Session session = RequireSession();
  std::vector<engine::net::StorageObjectId> ids(1);
  ids[0].collection = collection;
  ids[0].key = key;
  ids[0].userId = userId;
  std::vector<engine::net::StorageObject> objects = co_await _client->ReadStorageObjectsAsync(session, ids);
  std::optional<std::string> value;
  for (const auto& object : objects) {
    engine::Log::Info(object.ToString());
    if (object.collection == collection && object.key == key) value = object.value;
  }
  co_return value;
}

// Takes pairs of key and JSON text and sends them in a single request, so five pairs cost one
// round trip. An empty list still makes a request.
engine::Task<> NakamaServer::WriteUserDataAsync(std::vector<std::pair<std::string, std::string>> keysAndJson) {
  engine::net::Session session = RequireSession();
  std::vector<engine::net::WriteStorageObject> objects;
  for (auto& [key, json] : keysAndJson) {
    engine::Log::Info("key = " + key + "  value = " + json);
    engine::net::WriteStorageObject object;
    object.collection = "UserData";
    object.key = key;
    object.value = json;
    objects.push_back(std::move(object));
  }
  co_await _client->WriteStorageObjectsAsync(session, std::move(objects));
  engine::Log::Info("Successfully stored objects");
}

engine::Task<> NakamaServer::WriteIntoCollection(std::string collection, std::string key, std::string data) {
  engine::net::Session session = RequireSession();
  engine::net::WriteStorageObject object;
  object.collection = std::move(collection);
  object.key = std::move(key);
  object.value = std::move(data);
  // Set for this write only; WriteUserDataAsync leaves the field at its default.
  object.permissionRead = 2;
  engine::Log::Info("Start writing to storage. Object: " + serial::ReflectiveJson::ToJson(object));
  engine::net::StorageObjectAcks acks = co_await _client->WriteStorageObjectsAsync(session, std::vector<engine::net::WriteStorageObject>(1, object));
  engine::Log::Info(engine::Format("Successfully stored objects {0}", acks.ToString()));
}

// Gathers the user's objects page by page, feeding each returned cursor into the next request. An
// exception on a later page reaches the caller, and the pages gathered so far are lost.
engine::Task<std::vector<StorageObject>> NakamaServer::ReadAllFromCollection(std::string collection,
                                                                              engine::Action<int> progress) {
  engine::net::Session session = RequireSession();
  std::vector<StorageObject> gathered;
  std::string cursor;
  int pages = 0;
  // A page without objects, or without a further cursor, ends the listing.
  for (;;) {
    engine::net::StorageObjectList page =
        co_await _client->ListStorageObjectsAsync(session, collection, session.UserId(), 1, cursor);
    if (page.objects.empty()) break;
    for (const auto& o : page.objects) gathered.push_back(StorageObject{o.collection, o.key, o.userId, o.value, o.version});
    // Reports pages read so far, not objects: three pages give 1, 2 and 3, whatever their sizes.
    progress.InvokeIfAlive(++pages);
    // A cursor equal to the one just used would fetch the same page forever, so it ends the loop
    // too.
    if (page.cursor.empty() || page.cursor == cursor) break;
    cursor = page.cursor;
  }
  engine::Log::Info(engine::Format("List objects '{0}'", collection));
  co_return gathered;
}

}  // namespace GameServer
