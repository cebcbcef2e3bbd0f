#pragma once
// One page of a leaderboard: the records, the records of the owners asked
// for, and the cursors of the neighbouring pages (empty at the ends).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/api/LeaderboardRecord.h"
#include "platform/net/detail/Text.h"

namespace engine::net {

struct LeaderboardRecordList {
  std::vector<LeaderboardRecord> records;
  std::vector<LeaderboardRecord> ownerRecords;
  std::string nextCursor;
  std::string prevCursor;
  int64_t rankCount = 0;

  std::string ToString() const {
    return "LeaderboardRecordList(Records=" + detail::ListText(records) +
           ", OwnerRecords=" + detail::ListText(ownerRecords) + ", NextCursor=" + detail::Quoted(nextCursor) +
           ", PrevCursor=" + detail::Quoted(prevCursor) + ", RankCount=" + std::to_string(rankCount) + ")";
  }
};

}  // namespace engine::net
