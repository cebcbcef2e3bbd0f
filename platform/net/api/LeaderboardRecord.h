/*
 * A plain value holder: numbers start at zero, texts start empty, and ToString prints it on one
 * line.
 */
#pragma once
// One record of a leaderboard.
#include <cstdint>
#include <string>

#include "platform/net/detail/Text.h"

namespace engine::net {

struct LeaderboardRecord {
  std::string leaderboardId;
  std::string ownerId;
  std::string username;
  // Score, subscore and rank are 64-bit, while the two counts of scores are plain int.
  int64_t score = 0;
  int64_t subscore = 0;
  int numScore = 0;
  std::string metadata;  // JSON text
  int64_t rank = 0;
  int maxNumScore = 0;
  std::string createTime;
  std::string updateTime;
  std::string expiryTime;

  std::string ToString() const {
    using detail::Quoted;
    // Follows the declaration order and prints every field except expiryTime. Strings go through
    // Quoted; numbers are written bare.
    return "LeaderboardRecord(LeaderboardId=" + Quoted(leaderboardId) + ", OwnerId=" + Quoted(ownerId) +
           ", Username=" + Quoted(username) + ", Score=" + std::to_string(score) +
           ", Subscore=" + std::to_string(subscore) + ", NumScore=" + std::to_string(numScore) +
           ", Metadata=" + Quoted(metadata) + ", Rank=" + std::to_string(rank) +
           ", MaxNumScore=" + std::to_string(maxNumScore) + ", CreateTime=" + Quoted(createTime) +
           ", UpdateTime=" + Quoted(updateTime) + ")";
  }
};

}  // namespace engine::net
