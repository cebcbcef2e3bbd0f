#pragma once
// The running server-authoritative matches ("<uuid>.nakama"): their presences,
// presence events and match data. A match ends when its last presence leaves.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/realtime/MatchHandler.h"
#include "server/realtime/RealtimeSession.h"

namespace DevServer {

class IdGenerator;
class SessionRegistry;

class MatchRegistry : public MatchOutput {
 public:
  static constexpr const char* NodeName = "nakama";

  MatchRegistry(SessionRegistry& sessions, IdGenerator& ids) : sessions_(sessions), ids_(ids) {}

  using Factory = std::function<std::unique_ptr<MatchHandler>(const std::string& matchId)>;
  std::string Create(const Factory& make);
  bool Exists(const std::string& matchId) const { return matches_.count(matchId) > 0; }
  size_t Count() const { return matches_.size(); }

  struct JoinOutcome {
    int errorCode = 0;  // realtime error code; 0 joined
    std::string message;
    std::string label;
    std::vector<Presence> others;
    bool alreadyIn = false;  // a rejoin: answered again, announced once
  };
  JoinOutcome Join(const std::string& matchId, RealtimeSession& session);
  // After the join reply: presence event and the handler's greeting.
  void AnnounceJoin(const std::string& matchId, const Presence& presence);
  void Leave(const std::string& matchId, RealtimeSession& session);
  void LeaveAll(RealtimeSession& session);
  // Data from a presence outside the match is dropped.
  void Data(const std::string& matchId, const RealtimeSession& sender, int64_t opCode, const std::string& data);

  void SendData(const std::string& matchId, const Presence& to, int64_t opCode, const std::string& data) override;
  // Written once, straight into the message sent.
  void SendEnvelope(const std::string& matchId, const Presence& to, int64_t opCode, std::string_view error,
                    std::string_view jsonData) override;

  // "<uuid>.<node>" or "<uuid>." with a valid UUID.
  static bool ValidId(const std::string& matchId);

 private:
  struct Match {
    std::unique_ptr<MatchHandler> handler;
    std::vector<Presence> presences;
  };
  void PresenceEvent(const std::string& matchId, const Match& match, const Presence& presence, bool joined);
  void SendTo(const std::string& sessionId, std::string text);
  // The match_data message of `data` (the bytes it carries).
  static std::string MatchData(const std::string& matchId, int64_t opCode, std::string_view data);

  SessionRegistry& sessions_;
  IdGenerator& ids_;
  std::map<std::string, Match> matches_;
};

}  // namespace DevServer
