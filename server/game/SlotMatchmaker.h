#pragma once
// "joinSlots": each player has at most one running match per theme; a join
// finds it or starts a new one. Every new match draws its seed from one
// generator, so a server started with --seed replays the same spins.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "server/game/SlotMatch.h"

namespace DevServer {

class MatchRegistry;

class SlotMatchmaker {
 public:
  SlotMatchmaker(MatchRegistry& matches, SlotMatch::Services services, std::optional<uint64_t> seed);
  // The id of the player's match of that theme; the theme is checked by the caller.
  std::string Join(const std::string& userId, const std::string& slot);

 private:
  MatchRegistry& matches_;
  SlotMatch::Services services_;
  std::mt19937_64 seeds_;
  std::map<std::pair<std::string, std::string>, std::string> running_;
};

}  // namespace DevServer
