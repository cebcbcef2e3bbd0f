#pragma once
// A message of a match: op code and the bytes sent (decoded from the wire's
// base64). `userPresence` is the sender; an authoritative match's own
// messages have none (`hasSender` false).
#include <cstdint>
#include <string>

#include "platform/net/detail/Text.h"
#include "platform/net/realtime/UserPresence.h"

namespace engine::net {

struct MatchState {
  std::string matchId;
  int64_t opCode = 0;
  std::string state;
  bool hasSender = false;
  UserPresence userPresence;
  bool reliable = false;

  std::string ToString() const {
    return "MatchState(MatchId=" + detail::Quoted(matchId) + ", OpCode=" + std::to_string(opCode) +
           ", State=" + detail::Quoted(state) +
           ", UserPresence=" + (hasSender ? userPresence.ToString() : std::string("null")) + ")";
  }
};

}  // namespace engine::net
