/*
 * Scores are saved as an int under a board's name and read back as records with 64-bit score and
 * subscore; both calls run as asynchronous tasks.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/engine/async/Task.h"

namespace GameServer {

struct LeaderboardRecord {
  std::string leaderboardId;
  std::string ownerId;
  std::string username;
  long long score = 0;
  long long subscore = 0;
};

class ILeaderBoard {
 public:
  virtual ~ILeaderBoard() = default;
  virtual engine::Task<> SaveLeaderBoard(std::string board, int score) = 0;
  virtual engine::Task<std::vector<LeaderboardRecord>> GetLeaderBoard(std::string board) = 0;
};

}  // namespace GameServer
