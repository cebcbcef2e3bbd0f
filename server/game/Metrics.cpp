#include "server/game/Metrics.h"

#include "server/core/ServerClock.h"
#include "server/storage/Database.h"
#include "server/storage/Statement.h"

namespace DevServer {

void Metrics::Save(const std::string& userId, const std::string& eventName, const std::string& jsonData) {
  db_.Prepare("INSERT INTO metrics (user_id, event_name, json_data, create_time) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, userId)
      .Bind(2, eventName)
      .Bind(3, jsonData)
      .Bind(4, clock_.NowSeconds())
      .Run();
}

}  // namespace DevServer
