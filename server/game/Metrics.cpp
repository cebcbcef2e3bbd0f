/*
 * Inserts event rows for a user up to a cap, checked against a count held in memory so that the
 * table is counted once per user.
 */
#include "server/game/Metrics.h"

#include "server/core/ServerClock.h"
#include "server/storage/Database.h"
#include "server/storage/Statement.h"

namespace DevServer {

int Metrics::Count(const std::string& userId) {
  if (auto found = counts_.find(userId); found != counts_.end()) return found->second;
  auto st = db_.Prepare("SELECT COUNT(*) FROM metrics WHERE user_id = ?1");
  st.Bind(1, userId);
  st.Step();
  return counts_[userId] = st.Int(0);
}

bool Metrics::Save(const std::string& userId, const std::string& eventName, const std::string& jsonData) {
  if (Count(userId) >= maxPerUser_) return false;
  db_.Prepare("INSERT INTO metrics (user_id, event_name, json_data, create_time) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, userId)
      .Bind(2, eventName)
      .Bind(3, jsonData)
      .Bind(4, clock_.NowSeconds())
      .Run();
  // Count has already put the user's total in the map, so this raises a true total. It follows the
  // insert so that only a row that was run is counted.
  ++counts_[userId];
  return true;
}

}  // namespace DevServer
