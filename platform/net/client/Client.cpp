/*
 * Turns typed requests into HTTP calls and their answers into tasks. The Async methods build a
 * method, target, authorization header and encoded body, then hand them to Impl::Call with a
 * reader for the answer. Call starts the exchange, records it in the CallSet and returns a task;
 * later the completion handler checks the status, runs the reader and settles that task with a
 * value or an ApiException. The handler owns what it needs and does not touch Impl, so it may
 * finish after the client is gone. The destructor uses the CallSet to abort whatever is still
 * running.
 */
#include "platform/net/client/Client.h"

#include <mutex>
#include <type_traits>

#include "platform/net/client/Loopback.h"
#include "platform/net/client/NetActivity.h"

#include "platform/net/detail/ApiCodec.h"
#include "platform/net/detail/Base64.h"
#include "platform/net/detail/HttpCall.h"
#include "platform/net/detail/TlsContext.h"
#include "platform/net/detail/UrlEncoding.h"
#include "platform/net/realtime/Socket.h"

namespace engine::net {
namespace {

using detail::ApiCodec;
using detail::HttpCall;
using detail::HttpRequest;
using detail::HttpResponse;
using detail::UrlEncode;

// Calls in flight, so that a disposed client can end them.
class CallSet {
 public:
  // Holds weak references, so the set does not keep a finished call alive. Each addition first
  // drops the expired entries, which stops the list from growing over a long run of short calls.
  void Add(const std::shared_ptr<HttpCall>& call) {
    std::lock_guard lock(mutex_);
    std::erase_if(calls_, [](const std::weak_ptr<HttpCall>& c) { return c.expired(); });
    calls_.push_back(call);
  }
  // Takes the list out under the lock and aborts outside it: an Abort that ran a completion
  // handler leading back to Add would otherwise deadlock on the mutex. A call already freed gives
  // a null lock() and is passed over.
  void AbortAll(const std::string& reason) {
    std::vector<std::weak_ptr<HttpCall>> calls;
    {
      std::lock_guard lock(mutex_);
      calls.swap(calls_);
    }
    for (auto& weak : calls)
      if (auto call = weak.lock()) call->Abort(reason);
  }

 private:
  std::mutex mutex_;
  std::vector<std::weak_ptr<HttpCall>> calls_;
};

std::string Bearer(const Session& session) { return "Bearer " + session.AuthToken(); }

}  // namespace

struct Client::Impl {
  // The scheme after SchemeFor, so it can differ from the constructor's argument.
  std::string scheme;
  std::string host;
  int port = 0;
  std::string serverKey;
  double timeout = DefaultTimeoutSeconds;
  detail::Endpoint endpoint;
  // Null for plain http; otherwise one context shared by this client's calls.
  std::shared_ptr<boost::asio::ssl::context> tls;
  CallSet calls;

  // HTTP Basic credentials with the server key as user name and an empty password; the colon is
  // required even then. Login and refresh use it, the other requests send the session token
  // through Bearer.
  std::string Basic() const { return "Basic " + detail::Base64Encode(serverKey + ":"); }

  // Sends the request; `read` turns a successful answer's body into the result
  // (on the network thread).
  template <class T, class Read>
  Task<T> Call(HttpRequest request, Read read) {
    // The handler keeps a copy of this source and settles through it the task returned below.
    TaskCompletionSource<T> source;
    Task<T> task = source.GetTask();
    // The busy token is taken before the call starts, so NetActivity counts the request without a
    // gap. The lambda is mutable because it resets that token.
    auto done = [source, read = std::move(read), busy = NetActivity::Begin()](HttpResponse response) mutable {
      try {
        // With status 0 there is no answer to decode, so the transport's own failure text becomes
        // the message.
        if (response.status == 0) throw ApiException(0, -1, response.failure, response.timedOut);
        // 204 passes, while 304 is a failure just like 404 or 500.
        if (response.status < 200 || response.status > 299) {
          const detail::ErrorBody error = ApiCodec::ReadError(response.body);
          throw ApiException(response.status, error.code,
                             error.message.empty() ? "The server answered with HTTP status " +
                                                         std::to_string(response.status) + "."
                                                   : error.message);
        }
        // A void task ignores the body and does not call read, so an empty or odd body cannot fail
        // it.
        if constexpr (std::is_void_v<T>) {
          source.TrySetResult();
        } else {
          source.TrySetResult(read(response.body));
        }
      } catch (const ApiException&) {
        // Caught ahead of the general handler, so that a server error keeps its own status and
        // message instead of being reported as malformed.
        source.TrySetException(std::current_exception());
      } catch (const std::exception& e) {
        // Reached when decoding throws, in the reader or in ReadError. The HTTP status is kept: a
        // 200 with an unreadable body faults with StatusCode 200 and gRPC code -1.
        source.TrySetException(std::make_exception_ptr(
            ApiException(response.status, -1, std::string("The server's answer is malformed: ") + e.what())));
      }
      // Released only once the task is settled; earlier, WaitIdle could report idle while the
      // result was still missing. The explicit reset also avoids depending on when the handler
      // itself is destroyed.
      busy.reset();
    };
    // The call may end before Add stores it; its weak entry then simply expires.
    calls.Add(HttpCall::Start(endpoint, tls, std::move(request), timeout, std::move(done)));
    return task;
  }
};

Client::Client(std::string scheme, std::string host, int port, std::string serverKey, double timeoutSeconds)
    : impl_(std::make_unique<Impl>()) {
  if (scheme != "http" && scheme != "https")
    throw ArgumentException("The scheme must be \"http\" or \"https\", not \"" + scheme + "\".");
  if (port <= 0 || port > 65535) throw ArgumentOutOfRangeException("The port must lie between 1 and 65535.");
  // Plain http only on loopback (Loopback.h).
  impl_->scheme = SchemeFor(scheme, host);
  // The host is moved only after SchemeFor has looked at it. From here on the parameter is spent,
  // so the endpoint below reads impl_->host.
  impl_->host = std::move(host);
  impl_->port = port;
  impl_->serverKey = std::move(serverKey);
  // Zero, negative and NaN timeouts fall back to the default of 10 seconds.
  impl_->timeout = timeoutSeconds > 0 ? timeoutSeconds : DefaultTimeoutSeconds;
  impl_->endpoint = {impl_->scheme == "https", impl_->host, std::to_string(port)};
  if (impl_->endpoint.tls) impl_->tls = detail::MakeClientTlsContext();
}

// Aborts before the members go. No other thread may be starting a call on this client by now,
// since its entry could miss the abort.
Client::~Client() { impl_->calls.AbortAll("The client was disposed."); }

const std::string& Client::Scheme() const { return impl_->scheme; }
const std::string& Client::Host() const { return impl_->host; }
int Client::Port() const { return impl_->port; }
double Client::Timeout() const { return impl_->timeout; }

Task<Session> Client::AuthenticateDeviceAsync(std::string deviceId, std::optional<std::string> username,
                                              bool create, std::map<std::string, std::string> vars) {
  std::string target = "/v2/account/authenticate/device?create=";
  target += create ? "true" : "false";
  // An empty name is treated like an absent one, and the parameter is left out.
  if (username && !username->empty()) target += "&username=" + UrlEncode(*username);
  HttpRequest request{"POST", target, impl_->Basic(), ApiCodec::DeviceAuthentication(deviceId, vars)};
  return impl_->Call<Session>(std::move(request), [](const std::string& body) {
    detail::SessionTokens tokens = ApiCodec::ReadSession(body);
    return Session(std::move(tokens.token), std::move(tokens.refreshToken), tokens.created);
  });
}

// Sends the server key and the refresh token but not the old session token, so the request does
// not depend on that token still being valid.
Task<Session> Client::SessionRefreshAsync(const Session& session, std::map<std::string, std::string> vars) {
  HttpRequest request{"POST", "/v2/account/session/refresh", impl_->Basic(),
                      ApiCodec::SessionRefresh(session.RefreshToken(), vars)};
  return impl_->Call<Session>(std::move(request), [](const std::string& body) {
    detail::SessionTokens tokens = ApiCodec::ReadSession(body);
    return Session(std::move(tokens.token), std::move(tokens.refreshToken), tokens.created);
  });
}

Task<Account> Client::GetAccountAsync(const Session& session) {
  return impl_->Call<Account>(HttpRequest{"GET", "/v2/account", Bearer(session), ""},
                              [](const std::string& body) { return ApiCodec::ReadAccount(body); });
}

Task<> Client::UpdateAccountAsync(const Session& session, std::optional<std::string> username,
                                  std::optional<std::string> displayName, std::optional<std::string> avatarUrl,
                                  std::optional<std::string> langTag, std::optional<std::string> location,
                                  std::optional<std::string> timezone) {
  // The fields are filled by position, so this order must match the declaration of AccountUpdate;
  // the arguments share one type, and a swap could compile unnoticed.
  detail::AccountUpdate update{std::move(username), std::move(displayName), std::move(avatarUrl),
                               std::move(langTag),  std::move(location),    std::move(timezone)};
  // The reader is empty because Call<void> does not run it.
  return impl_->Call<void>(HttpRequest{"PUT", "/v2/account", Bearer(session), ApiCodec::AccountUpdateBody(update)},
                           [](const std::string&) {});
}

Task<std::vector<StorageObject>> Client::ReadStorageObjectsAsync(const Session& session,
                                                                 std::vector<StorageObjectId> ids) {
  // Uses the same decoder as the paged listing but keeps only the objects.
  return impl_->Call<std::vector<StorageObject>>(
      HttpRequest{"POST", "/v2/storage", Bearer(session), ApiCodec::StorageRead(ids)},
      [](const std::string& body) { return ApiCodec::ReadStorageObjects(body).objects; });
}

Task<StorageObjectAcks> Client::WriteStorageObjectsAsync(const Session& session,
                                                         std::vector<WriteStorageObject> objects) {
  return impl_->Call<StorageObjectAcks>(
      HttpRequest{"PUT", "/v2/storage", Bearer(session), ApiCodec::StorageWrite(objects)},
      [](const std::string& body) { return ApiCodec::ReadStorageAcks(body); });
}

Task<StorageObjectList> Client::ListStorageObjectsAsync(const Session& session, std::string collection,
                                                        std::string userId, int limit, std::string cursor) {
  // Collection "saves", limit 10, no user and cursor "abc" give
  // "/v2/storage/saves?limit=10&cursor=abc". Empty filters are omitted, not sent blank.
  std::string target = "/v2/storage/" + UrlEncode(collection) + "?limit=" + std::to_string(limit);
  if (!userId.empty()) target += "&user_id=" + UrlEncode(userId);
  if (!cursor.empty()) target += "&cursor=" + UrlEncode(cursor);
  return impl_->Call<StorageObjectList>(HttpRequest{"GET", target, Bearer(session), ""},
                                        [](const std::string& body) { return ApiCodec::ReadStorageObjects(body); });
}

Task<RpcResult> Client::RpcAsync(const Session& session, std::string id, std::string payload) {
  HttpRequest request{"POST", "/v2/rpc/" + UrlEncode(id), Bearer(session), ApiCodec::RpcBody(payload)};
  // The id is captured by copy because the reader runs after this method may have returned.
  return impl_->Call<RpcResult>(std::move(request), [id](const std::string& body) {
    return RpcResult{id, ApiCodec::ReadRpcPayload(body)};
  });
}

Task<LeaderboardRecord> Client::WriteLeaderboardRecordAsync(const Session& session, std::string leaderboardId,
                                                            int64_t score, int64_t subscore, std::string metadata) {
  HttpRequest request{"POST", "/v2/leaderboard/" + UrlEncode(leaderboardId), Bearer(session),
                      ApiCodec::LeaderboardWrite(score, subscore, metadata)};
  return impl_->Call<LeaderboardRecord>(std::move(request),
                                        [](const std::string& body) { return ApiCodec::ReadLeaderboardRecord(body); });
}

Task<LeaderboardRecordList> Client::ListLeaderboardRecordsAsync(const Session& session, std::string leaderboardId,
                                                                std::vector<std::string> ownerIds, int limit,
                                                                std::string cursor) {
  std::string target = "/v2/leaderboard/" + UrlEncode(leaderboardId) + "?limit=" + std::to_string(limit);
  // The parameter is repeated once per owner: "a" and "b" give "&owner_ids=a&owner_ids=b", and an
  // empty list adds nothing.
  for (const auto& owner : ownerIds) target += "&owner_ids=" + UrlEncode(owner);
  if (!cursor.empty()) target += "&cursor=" + UrlEncode(cursor);
  return impl_->Call<LeaderboardRecordList>(
      HttpRequest{"GET", target, Bearer(session), ""},
      [](const std::string& body) { return ApiCodec::ReadLeaderboardRecords(body); });
}

// Passes on the effective scheme, not the one the caller first gave. The socket is not entered in
// the CallSet, so the destructor's abort does not reach it.
std::shared_ptr<Socket> Client::NewSocket(double keepAliveSeconds, double requestTimeoutSeconds) const {
  return std::make_shared<Socket>(impl_->scheme, impl_->host, impl_->port, keepAliveSeconds, requestTimeoutSeconds);
}

}  // namespace engine::net
