/*
 * Maps a player and theme to the id of their match and creates one when none is running.
 */
#include "server/game/SlotMatchmaker.h"

#include "server/realtime/MatchRegistry.h"

namespace DevServer {

SlotMatchmaker::SlotMatchmaker(MatchRegistry& matches, SlotMatch::Services services, std::optional<uint64_t> seed)
    : matches_(matches), services_(services) {
  if (seed) {
    seeds_.seed(*seed);
  } else {
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device()};
    seeds_.seed(seq);
  }
}

std::string SlotMatchmaker::Join(const std::string& userId, const std::string& slot) {
  const auto key = std::make_pair(userId, slot);
  // An id whose match has ended falls through and is overwritten below. The seed is drawn only
  // after this check, so rejoining does not shift the seeds of later matches.
  if (auto it = running_.find(key); it != running_.end() && matches_.Exists(it->second)) return it->second;
  const uint64_t seed = seeds_();
  const std::string id = matches_.Create([&](const std::string& matchId) {
    return std::make_unique<SlotMatch>(services_, matchId, userId, slot, seed);
  });
  running_[key] = id;
  return id;
}

}  // namespace DevServer
