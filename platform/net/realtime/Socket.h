#pragma once
// The realtime socket to the game server: a WebSocket carrying JSON
// envelopes. Requests (RPC, match join and leave) are matched to their
// replies by a cid; server pushes (match data, presences, notifications,
// stream data, errors) raise the socket's events.
//
//   auto socket = client.NewSocket(15.0);  // keep-alive pings every 15 s
//   socket->Closed += onClosed;            // before connecting
//   co_await socket->ConnectAsync(session, false, 10.0);
//   RpcResult reply = co_await socket->RpcAsync("ping", "{}");
//
// Threads: the socket's work runs on the library's network thread. Tasks
// resume their awaiters on the main thread. Events are raised on the network
// thread, in arrival order: handlers must only record what arrived (post it to
// the main thread); see SocketEvent.
//
// No caller waits for ever: a request made while the socket is not open fails
// at once (NotConnected); one without an answer within the request timeout
// fails with Timeout; closing the socket fails every request still waiting
// (Closed). Closed is raised once for each connection that was open, however
// it ended; after it the socket raises nothing until it connects again.
//
// Replacing a socket: remove your handlers (or UnhookAll) first, then close
// or drop the old one; a destroyed socket unhooks everything and closes its
// connection without raising anything. The end of the game
// (Engine::Shutdown) does the same to every socket, failing what waits with
// Closed.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/async/Task.h"
#include "platform/net/api/RpcResult.h"
#include "platform/net/client/Session.h"
#include "platform/net/realtime/Match.h"
#include "platform/net/realtime/MatchPresenceEvent.h"
#include "platform/net/realtime/MatchState.h"
#include "platform/net/realtime/MatchmakerMatched.h"
#include "platform/net/realtime/Notification.h"
#include "platform/net/realtime/SocketEvent.h"
#include "platform/net/realtime/SocketException.h"
#include "platform/net/realtime/StreamState.h"
#include "platform/net/realtime/UserPresence.h"

namespace engine::net {

class Socket {
  struct Events;
  std::shared_ptr<Events> events_;

 public:
  static constexpr double DefaultKeepAliveSeconds = 15;
  static constexpr double DefaultRequestTimeoutSeconds = 10;
  static constexpr double DefaultConnectTimeoutSeconds = 30;

  // `scheme` "http"/"ws" or "https"/"wss" (TLS); plain only to a loopback
  // host (client/Loopback.h), TLS elsewhere. `keepAliveSeconds`: a ping
  // after that long without traffic, and the connection is dropped when
  // another such interval passes in silence; 0 turns keep-alive off.
  Socket(std::string scheme, std::string host, int port, double keepAliveSeconds = DefaultKeepAliveSeconds,
         double requestTimeoutSeconds = DefaultRequestTimeoutSeconds);
  ~Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  SocketEvent<>& Connected;
  SocketEvent<>& Closed;
  // An error the server pushed (no cid), a malformed message, or a
  // connection that broke (Closed follows).
  SocketEvent<const SocketException&>& ReceivedError;
  SocketEvent<const MatchState&>& ReceivedMatchState;
  SocketEvent<const MatchPresenceEvent&>& ReceivedMatchPresence;
  SocketEvent<const MatchmakerMatched&>& ReceivedMatchmakerMatched;
  // Raised once per notification of a push.
  SocketEvent<const Notification&>& ReceivedNotification;
  SocketEvent<const StreamState&>& ReceivedStreamState;

  // Removes every handler of every event.
  void UnhookAll();

  bool IsConnected() const;
  bool IsConnecting() const;
  double KeepAliveSeconds() const;
  double RequestTimeoutSeconds() const;

  // Opens the connection with the session's token. Fails with Timeout when
  // it is not open within `connectTimeoutSeconds`, ConnectFailed when it is
  // refused (an invalid token: HTTP 401). While an attempt runs, further
  // calls share it; on an open socket the task completes at once.
  Task<> ConnectAsync(const Session& session, bool appearOnline = false,
                      double connectTimeoutSeconds = DefaultConnectTimeoutSeconds, std::string langTag = "en");
  // Closes the connection (or stops the attempt); completes once it is closed.
  Task<> CloseAsync();

  // Calls a server function; the reply carries the id as sent.
  Task<RpcResult> RpcAsync(std::string id, std::string payload = "");
  Task<Match> JoinMatchAsync(std::string matchId, std::map<std::string, std::string> metadata = {});
  Task<> LeaveMatchAsync(std::string matchId);
  // Sends a match message (no reply comes); completes once it is written.
  // `state` holds the bytes to send; `presences` (relayed matches only)
  // names the receivers, all of them when empty.
  Task<> SendMatchStateAsync(std::string matchId, int64_t opCode, std::string state,
                             std::vector<UserPresence> presences = {});

 private:
  class Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine::net
