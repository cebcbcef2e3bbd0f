/*
 * Gives the API a single public entry, Handle, which takes a whole request and returns a whole
 * response by value. Behind it stand two checks, which return an optional response, and one
 * handler per operation. Handlers that act for a user receive a read-only Caller, while
 * CheckSession takes the same type by mutable reference. The only state is the Services bundle.
 */
#pragma once
// The HTTP JSON API: device authentication and session refresh (server key),
// account, storage, RPC and leaderboards (session token).
#include <functional>
#include <optional>
#include <string>

#include "server/api/HttpRequest.h"
#include "server/api/HttpResponse.h"

namespace DevServer {

class AccountStore;
class IdGenerator;
class LeaderboardStore;
class RpcRegistry;
class ServerClock;
class ServerLog;
class SessionTokens;
class StorageStore;
struct Account;
struct ServerOptions;
struct SessionClaims;

class HttpApi {
 public:
  // Borrowed references, apart from the callback: whatever they name must outlive the HttpApi. The
  // options and clock are const, so the API can read them but not change them through here.
  struct Services {
    const ServerOptions& options;
    SessionTokens& tokens;
    AccountStore& accounts;
    StorageStore& storage;
    LeaderboardStore& leaderboards;
    RpcRegistry& functions;
    IdGenerator& ids;
    const ServerClock& clock;
    ServerLog& log;
    // After every device login; `created` for a new account.
    std::function<void(const Account& account, const std::string& deviceId, bool created)> onLogin;
  };
  explicit HttpApi(Services services) : s_(std::move(services)) {}

  HttpResponse Handle(const HttpRequest& request);

 private:
  // Declared only, which is enough for the reference parameters below; its layout can change
  // without touching this header.
  struct Caller;
  std::optional<HttpResponse> CheckServerKey(const HttpRequest& request) const;
  std::optional<HttpResponse> CheckSession(const HttpRequest& request, Caller& caller) const;

  HttpResponse AuthenticateDevice(const HttpRequest& request);
  HttpResponse RefreshSession(const HttpRequest& request);
  HttpResponse GetAccount(const Caller& caller);
  HttpResponse UpdateAccount(const HttpRequest& request, const Caller& caller);
  HttpResponse ReadStorage(const HttpRequest& request, const Caller& caller);
  HttpResponse WriteStorage(const HttpRequest& request, const Caller& caller);
  HttpResponse ListStorage(const HttpRequest& request, const Caller& caller, const std::string& collection,
                           std::optional<std::string> ownerId);
  HttpResponse Rpc(const HttpRequest& request, const std::string& id);
  HttpResponse WriteLeaderboard(const HttpRequest& request, const Caller& caller, const std::string& id);
  HttpResponse ListLeaderboard(const HttpRequest& request, const std::string& id);

  Services s_;
};

}  // namespace DevServer
