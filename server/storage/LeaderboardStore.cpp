/*
 * Keeps one record per owner and leaderboard and works out ranks on reading. Write inserts or
 * merges a score in a transaction, then searches the result of Ranked for the owner's record, so
 * each write reads the whole board. Ranks aren't stored, as one new score can shift many others.
 */
#include "server/storage/LeaderboardStore.h"

#include "server/storage/Database.h"
#include "server/storage/Statement.h"
#include "server/storage/Transaction.h"

namespace DevServer {

LeaderboardRecord LeaderboardStore::Write(const LeaderboardSettings& board, const std::string& ownerId,
                                          const std::string& username, int64_t score, int64_t subscore,
                                          const std::string& metadata, int64_t now) {
  Transaction tx(db_);
  auto st = db_.Prepare(
      "SELECT score, subscore, num_score FROM leaderboard_records WHERE leaderboard_id = ?1 AND owner_id = ?2");
  st.Bind(1, board.id).Bind(2, ownerId);
  if (!st.Step()) {
    db_.Prepare(
           "INSERT INTO leaderboard_records (leaderboard_id, owner_id, username, score, subscore, num_score, "
           "metadata, create_time, update_time) VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, ?7, ?7)")
        .Bind(1, board.id)
        .Bind(2, ownerId)
        .Bind(3, username)
        .Bind(4, score)
        .Bind(5, subscore)
        .Bind(6, metadata)
        .Bind(7, now)
        .Run();
  } else {
    // From here oldScore and oldSub become the values to store: the board's op replaces them, adds
    // to them or keeps the better pair.
    int64_t oldScore = st.Int64(0), oldSub = st.Int64(1);
    const int64_t num = st.Int64(2) + 1;
    if (board.op == "set") {
      oldScore = score;
      oldSub = subscore;
    } else if (board.op == "incr") {
      oldScore += score;
      oldSub += subscore;
    } else {
      // The subscore decides only between equal scores. On a descending board 100/7 beats a stored
      // 100/5; on an ascending one 100/5 stays.
      const bool better = board.ascending ? (score < oldScore || (score == oldScore && subscore < oldSub))
                                          : (score > oldScore || (score == oldScore && subscore > oldSub));
      if (better) {
        oldScore = score;
        oldSub = subscore;
      }
    }
    // Runs even when the old score stays, so username, metadata, num_score and update_time follow
    // each write.
    db_.Prepare(
           "UPDATE leaderboard_records SET username = ?3, score = ?4, subscore = ?5, num_score = ?6, metadata = ?7, "
           "update_time = ?8 WHERE leaderboard_id = ?1 AND owner_id = ?2")
        .Bind(1, board.id)
        .Bind(2, ownerId)
        .Bind(3, username)
        .Bind(4, oldScore)
        .Bind(5, oldSub)
        .Bind(6, num)
        .Bind(7, metadata)
        .Bind(8, now)
        .Run();
  }
  tx.Commit();
  for (const auto& record : Ranked(board))
    if (record.ownerId == ownerId) return record;
  return {};
}

std::vector<LeaderboardRecord> LeaderboardStore::Ranked(const LeaderboardSettings& board) {
  // A sort direction can't be bound as a parameter, so one of two fixed words goes into the SQL.
  // Full ties rank by the earlier update, then by owner id, which keeps the order repeatable.
  const std::string order = board.ascending ? "ASC" : "DESC";
  auto st = db_.Prepare(
      "SELECT owner_id, username, score, subscore, num_score, metadata, create_time, update_time "
      "FROM leaderboard_records WHERE leaderboard_id = ?1 ORDER BY score " + order + ", subscore " + order +
      ", update_time ASC, owner_id ASC");
  st.Bind(1, board.id);
  std::vector<LeaderboardRecord> out;
  while (st.Step()) {
    LeaderboardRecord r;
    r.leaderboardId = board.id;
    r.ownerId = st.Text(0);
    r.username = st.Text(1);
    r.score = st.Int64(2);
    r.subscore = st.Int64(3);
    r.numScore = st.Int64(4);
    r.metadata = st.Text(5);
    r.createTime = st.Int64(6);
    r.updateTime = st.Int64(7);
    // Taken before push_back, so the first row gets 1; tied records still get different ranks.
    r.rank = static_cast<int64_t>(out.size()) + 1;
    out.push_back(r);
  }
  return out;
}

}  // namespace DevServer
