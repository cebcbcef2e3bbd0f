/*
 * Carries one change of a match's users as two lists and writes it as one line of text.
 */
#pragma once
// Users who joined or left a match.
#include <string>
#include <vector>

#include "platform/net/detail/Text.h"
#include "platform/net/realtime/UserPresence.h"

namespace engine::net {

struct MatchPresenceEvent {
  std::string matchId;
  std::vector<UserPresence> joins;
  std::vector<UserPresence> leaves;

  // A list without users prints as [], so both parts are present.
  std::string ToString() const {
    return "MatchPresenceEvent(MatchId=" + detail::Quoted(matchId) + ", Joins=" + detail::ListText(joins) +
           ", Leaves=" + detail::ListText(leaves) + ")";
  }
};

}  // namespace engine::net
