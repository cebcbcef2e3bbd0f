#pragma once
// The game server's HTTP API: device login, session refresh, account,
// storage, server functions (RPC) and leaderboards, and the factory of
// realtime sockets.
//
//   engine::net::Client client("https", "game.example.com", 443, serverKey, 5.0);
//   engine::net::Session session = co_await client.AuthenticateDeviceAsync(deviceId);
//   auto objects = co_await client.ReadStorageObjectsAsync(session, {{"UserData", "UserRole", session.UserId()}});
//
// Every call is asynchronous: it runs on the library's network thread and its
// task resumes the awaiting coroutine on the main thread. A call that fails
// faults its task with ApiException (HTTP status, gRPC code and the server's
// message); a call that gets no answer within the client's timeout fails with
// TimedOut(). Destroying the client fails the calls still in flight, so no
// caller waits for ever; so does the end of the game (Engine::Shutdown).
// Nothing is logged; tokens and the server key never leave the requests.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/async/Task.h"
#include "platform/net/api/Account.h"
#include "platform/net/api/LeaderboardRecord.h"
#include "platform/net/api/LeaderboardRecordList.h"
#include "platform/net/api/RpcResult.h"
#include "platform/net/api/StorageObject.h"
#include "platform/net/api/StorageObjectAcks.h"
#include "platform/net/api/StorageObjectId.h"
#include "platform/net/api/StorageObjectList.h"
#include "platform/net/api/WriteStorageObject.h"
#include "platform/net/client/ApiException.h"
#include "platform/net/client/Session.h"

namespace engine::net {

class Socket;

class Client {
 public:
  static constexpr double DefaultTimeoutSeconds = 10;

  // `scheme` "http" or "https" (TLS, with the server's certificate checked);
  // ArgumentException otherwise. Plain http only to a loopback host
  // (Loopback.h): elsewhere "http" is taken as "https", which Scheme() then
  // answers. `timeoutSeconds` bounds each call.
  Client(std::string scheme, std::string host, int port, std::string serverKey,
         double timeoutSeconds = DefaultTimeoutSeconds);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  const std::string& Scheme() const;
  const std::string& Host() const;
  int Port() const;
  double Timeout() const;

  // Logs in by device id, making the account when `create` is set and the
  // device is unknown; `username` (optional) names a new account.
  Task<Session> AuthenticateDeviceAsync(std::string deviceId, std::optional<std::string> username = std::nullopt,
                                        bool create = true, std::map<std::string, std::string> vars = {});
  // A new session from the session's refresh token.
  Task<Session> SessionRefreshAsync(const Session& session, std::map<std::string, std::string> vars = {});

  Task<Account> GetAccountAsync(const Session& session);
  // Changes the fields given; the others stay.
  Task<> UpdateAccountAsync(const Session& session, std::optional<std::string> username = std::nullopt,
                            std::optional<std::string> displayName = std::nullopt,
                            std::optional<std::string> avatarUrl = std::nullopt,
                            std::optional<std::string> langTag = std::nullopt,
                            std::optional<std::string> location = std::nullopt,
                            std::optional<std::string> timezone = std::nullopt);

  // The objects found; missing or unreadable ones are left out (not an error).
  Task<std::vector<StorageObject>> ReadStorageObjectsAsync(const Session& session, std::vector<StorageObjectId> ids);
  Task<StorageObjectAcks> WriteStorageObjectsAsync(const Session& session, std::vector<WriteStorageObject> objects);
  // One page of a collection: `userId` empty lists the public objects of
  // every owner. Pass the page's cursor for the next; an empty cursor in the
  // answer marks the last page. `limit` 1 to 100.
  Task<StorageObjectList> ListStorageObjectsAsync(const Session& session, std::string collection,
                                                  std::string userId = "", int limit = 1, std::string cursor = "");

  // Calls a server function with the session; the answer carries the id as sent.
  Task<RpcResult> RpcAsync(const Session& session, std::string id, std::string payload = "");

  Task<LeaderboardRecord> WriteLeaderboardRecordAsync(const Session& session, std::string leaderboardId,
                                                      int64_t score, int64_t subscore = 0,
                                                      std::string metadata = "");
  Task<LeaderboardRecordList> ListLeaderboardRecordsAsync(const Session& session, std::string leaderboardId,
                                                          std::vector<std::string> ownerIds = {}, int limit = 1,
                                                          std::string cursor = "");

  // A realtime socket to the same server (not yet connected).
  std::shared_ptr<Socket> NewSocket(double keepAliveSeconds = 15, double requestTimeoutSeconds = 10) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
