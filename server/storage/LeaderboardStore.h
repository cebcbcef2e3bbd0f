#pragma once
// Leaderboard records of the boards named in the server's settings.
#include <cstdint>
#include <string>
#include <vector>

#include "server/core/ServerOptions.h"

namespace DevServer {

class Database;

struct LeaderboardRecord {
  std::string leaderboardId, ownerId, username, metadata = "{}";
  int64_t score = 0, subscore = 0, numScore = 0, rank = 0;
  int64_t createTime = 0, updateTime = 0;
};

class LeaderboardStore {
 public:
  explicit LeaderboardStore(Database& db) : db_(db) {}

  // Applies the board's operator and answers the record with its rank.
  LeaderboardRecord Write(const LeaderboardSettings& board, const std::string& ownerId, const std::string& username,
                          int64_t score, int64_t subscore, const std::string& metadata, int64_t now);
  // Every record in rank order.
  std::vector<LeaderboardRecord> Ranked(const LeaderboardSettings& board);

 private:
  Database& db_;
};

}  // namespace DevServer
