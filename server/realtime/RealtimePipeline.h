#pragma once
// The realtime socket: the upgrade's token check, one session per socket, and
// the envelope of every message ({"cid", one message member}): rpc, ping,
// match join, leave and data, status updates. A malformed message closes the socket.
#include <memory>
#include <optional>
#include <string>

#include "server/api/HttpRequest.h"
#include "server/api/HttpResponse.h"
#include "server/net/ISocketConnection.h"

namespace DevServer {

class AccountStore;
class IdGenerator;
class MatchRegistry;
class RpcRegistry;
class ServerClock;
class ServerLog;
class SessionRegistry;
class SessionTokens;
struct RealtimeSession;

class RealtimePipeline {
 public:
  struct Services {
    SessionTokens& tokens;
    AccountStore& accounts;
    RpcRegistry& functions;
    MatchRegistry& matches;
    SessionRegistry& sessions;
    IdGenerator& ids;
    const ServerClock& clock;
    ServerLog& log;
  };
  explicit RealtimePipeline(Services services) : s_(services) {}

  std::optional<HttpResponse> CheckUpgrade(const HttpRequest& request);
  void Open(const HttpRequest& request, std::shared_ptr<ISocketConnection> socket);
  void Receive(ISocketConnection& socket, const std::string& text);
  void Closed(ISocketConnection& socket);

  // A notification to every open socket of the user.
  void Notify(const std::string& userId, const std::string& subject, const std::string& contentJson, int code,
              const std::string& senderId);

 private:
  std::optional<std::string> TokenOf(const HttpRequest& request) const;
  void Malformed(RealtimeSession& session, const std::string& why);

  Services s_;
};

}  // namespace DevServer
