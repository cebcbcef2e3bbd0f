/*
 * Holds a match as plain values and writes them as one line of text.
 */
#pragma once
// A joined match: the others already in it (`presences`) and oneself.
#include <string>
#include <vector>

#include "platform/net/detail/Text.h"
#include "platform/net/realtime/UserPresence.h"

namespace engine::net {

struct Match {
  std::string matchId;
  bool authoritative = false;
  std::string label;
  // Kept as its own value: nothing here ties it to the length of `presences`.
  int size = 0;
  std::vector<UserPresence> presences;
  UserPresence self;

  // Quotes inside the id or label are not escaped.
  std::string ToString() const {
    using detail::Quoted;
    return "Match(Id=" + Quoted(matchId) + ", Authoritative=" + detail::Text(authoritative) +
           ", Label=" + Quoted(label) + ", Size=" + std::to_string(size) +
           ", Presences=" + detail::ListText(presences) + ", Self=" + self.ToString() + ")";
  }
};

}  // namespace engine::net
