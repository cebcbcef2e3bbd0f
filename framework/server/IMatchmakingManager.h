/*
 * Plain value records carry match data to listeners, while an abstract manager takes its socket
 * through UpdateFrom, sends by match id and exposes incoming traffic as events. The send methods
 * return nothing, so a caller gets no result from them directly. Each record's ToString builds a
 * one-line text in which ids and names stand unescaped, so it is for reading and not for parsing.
 */
#pragma once
// Realtime matches: join, leave and match messages, with their events.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Event.h"

namespace GameServer {

class ISocket;

struct MatchState {
  std::string matchId;
  int64_t opCode = 0;
  std::string state;  // the message text
  std::string senderUserId;

  std::string ToString() const {
    return "MatchState(MatchId='" + matchId + "', OpCode=" + std::to_string(opCode) + ", State='" + state +
           "', Sender='" + senderUserId + "')";
  }
};

struct MatchUser {
  std::string userId;
  std::string sessionId;
  std::string username;
};

// Players who joined or left a match.
struct MatchPresence {
  std::string matchId;
  std::vector<MatchUser> joins;
  std::vector<MatchUser> leaves;

  std::string ToString() const {
    return "MatchPresenceEvent(MatchId='" + matchId + "', Joins=" + Users(joins) + ", Leaves=" + Users(leaves) + ")";
  }
  static std::string Users(const std::vector<MatchUser>& users) {
    std::string text = "[";
    // The separator goes before each entry but the first: two users give "[ann/1, bob/2]", and an
    // empty list gives "[]".
    for (size_t i = 0; i < users.size(); ++i) text += (i ? ", " : "") + users[i].username + "/" + users[i].userId;
    return text + "]";
  }
};

// A match the matchmaker found.
struct MatchmakerMatched {
  std::string matchId;
  std::string token;
  std::vector<MatchUser> users;

  // The token is left out of the text, so printing a match does not reveal it.
  std::string ToString() const {
    return "MatchmakerMatched(MatchId='" + matchId + "', Users=" + MatchPresence::Users(users) + ")";
  }
};

class IMatchmakingManager {
 public:
  virtual ~IMatchmakingManager() = default;
  virtual void UpdateFrom(std::shared_ptr<ISocket> socket) = 0;
  virtual void SendJoin(const std::string& matchId) = 0;
  virtual void SendLeave(const std::string& matchId) = 0;
  virtual void SendMatchState(const std::string& matchId, int64_t opCode, const std::string& state) = 0;

  // Raised on the main thread, in arrival order.
  engine::Event<const MatchState&> OnMatchState;
  engine::Event<const MatchPresence&> OnMatchPresenceEvent;
  engine::Event<const MatchmakerMatched&> OnMatchMakerMatchedEvent;
  engine::Event<> OnSocketUpdated;
};

}  // namespace GameServer
