#pragma once
// Analytics events the game sends with "saveMetrics", kept per user.
#include <string>
#include <unordered_map>

namespace DevServer {

class Database;
class ServerClock;

class Metrics {
 public:
  Metrics(Database& db, const ServerClock& clock, int maxPerUser = 10000)
      : db_(db), clock_(clock), maxPerUser_(maxPerUser) {}
  // False, and nothing kept, once the user has `maxPerUser` rows.
  bool Save(const std::string& userId, const std::string& eventName, const std::string& jsonData);
  int Count(const std::string& userId);

 private:
  Database& db_;
  const ServerClock& clock_;
  int maxPerUser_;
  std::unordered_map<std::string, int> counts_;  // read once per user, then kept
};

}  // namespace DevServer
