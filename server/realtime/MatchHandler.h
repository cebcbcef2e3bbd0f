#pragma once
// The game logic of one server-authoritative match. Called on the network
// thread; it talks back through MatchOutput.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/realtime/Presence.h"

namespace DevServer {

class MatchOutput {
 public:
  virtual ~MatchOutput() = default;
  // A match_data push to one presence of the match.
  virtual void SendData(const std::string& matchId, const Presence& to, int64_t opCode, const std::string& data) = 0;
  // The same with the game's envelope {"error", "jsonData"} as its data; by
  // default the envelope's text is handed to SendData.
  virtual void SendEnvelope(const std::string& matchId, const Presence& to, int64_t opCode, std::string_view error,
                            std::string_view jsonData);
  // The envelope's text.
  static void AppendEnvelope(std::string& out, std::string_view error, std::string_view jsonData);
};

class MatchHandler {
 public:
  virtual ~MatchHandler() = default;
  // Nothing admits the presence; a text refuses it with that reason.
  virtual std::optional<std::string> JoinAttempt(const Presence& presence) = 0;
  virtual void Joined(const Presence& presence) = 0;
  virtual void Left(const Presence& presence) = 0;
  virtual void Data(const Presence& sender, int64_t opCode, const std::string& data) = 0;
  virtual std::string Label() const = 0;
  // A match that stays when its last presence leaves (a player's own match
  // that their next socket joins again); it ends with the server.
  virtual bool KeepWhenEmpty() const { return false; }
};

}  // namespace DevServer
