/*
 * Holds a matchmaker result as nested plain values: the match entry, its users and oneself. The
 * text form of the result is built from that of each user.
 */
#pragma once
// The matchmaker found a match for a ticket: join it by `matchId` or, for a
// relayed match, by `token`.
#include <map>
#include <string>
#include <vector>

#include "platform/net/detail/Text.h"
#include "platform/net/realtime/UserPresence.h"

namespace engine::net {

struct MatchmakerUser {
  UserPresence presence;
  std::string partyId;
  std::map<std::string, std::string> stringProperties;
  std::map<std::string, double> numericProperties;

  std::string ToString() const {
    // The closing brace is added in the return below, so an empty map still prints {}.
    std::string numeric = "{";
    // std::to_string writes six decimals: a value of 2.5 under rank gives {rank: 2.500000}.
    for (const auto& [key, value] : numericProperties)
      numeric += (numeric.size() > 1 ? ", " : "") + key + ": " + std::to_string(value);
    return "MatchmakerUser(Presence=" + presence.ToString() + ", PartyId=" + detail::Quoted(partyId) +
           ", StringProperties=" + detail::Text(stringProperties) + ", NumericProperties=" + numeric + "})";
  }
};

struct MatchmakerMatched {
  std::string ticket;
  std::string matchId;
  std::string token;
  std::vector<MatchmakerUser> users;
  MatchmakerUser self;

  // Both `matchId` and `token` are printed, so one left empty shows as ''.
  std::string ToString() const {
    using detail::Quoted;
    return "MatchmakerMatched(Ticket=" + Quoted(ticket) + ", MatchId=" + Quoted(matchId) +
           ", Token=" + Quoted(token) + ", Users=" + detail::ListText(users) + ", Self=" + self.ToString() + ")";
  }
};

}  // namespace engine::net
