#pragma once
// The JSON envelopes of the realtime socket: one object holding an optional
// "cid" and one message member.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/api/RpcResult.h"
#include "platform/net/realtime/Match.h"
#include "platform/net/realtime/MatchPresenceEvent.h"
#include "platform/net/realtime/MatchState.h"
#include "platform/net/realtime/MatchmakerMatched.h"
#include "platform/net/realtime/Notification.h"
#include "platform/net/realtime/StreamState.h"
#include "platform/net/realtime/UserPresence.h"

namespace engine::net::detail {

// An envelope from the server, read.
struct Incoming {
  enum class Kind {
    Empty,  // a reply without a message member ({"cid":"6"})
    Error,
    Rpc,
    Match,
    Pong,
    MatchData,
    MatchPresence,
    Notifications,
    StreamData,
    MatchmakerMatched,
    Other,  // a message the library does not read
  };

  std::string cid;
  Kind kind = Kind::Empty;
  int errorCode = 0;
  std::string errorMessage;
  std::map<std::string, std::string> errorContext;
  RpcResult rpc;
  Match match;
  MatchState matchState;
  MatchPresenceEvent presenceEvent;
  std::vector<Notification> notifications;
  StreamState streamState;
  MatchmakerMatched matchmakerMatched;
};

class RealtimeCodec {
 public:
  static std::string Rpc(const std::string& cid, const std::string& id, const std::string& payload);
  static std::string MatchJoin(const std::string& cid, const std::string& matchId,
                               const std::map<std::string, std::string>& metadata);
  static std::string MatchLeave(const std::string& cid, const std::string& matchId);
  // No cid: the server does not answer it. `data` is sent as base64.
  static std::string MatchDataSend(const std::string& matchId, int64_t opCode, std::string_view data,
                                   const std::vector<UserPresence>& presences);
  static std::string Ping(const std::string& cid);

  // FormatException when the text is not an envelope the library can read.
  static Incoming Read(std::string_view text);
};

}  // namespace engine::net::detail
