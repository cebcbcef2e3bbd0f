#pragma once
// Analytics events the game sends with "saveMetrics", kept per user.
#include <string>

namespace DevServer {

class Database;
class ServerClock;

class Metrics {
 public:
  Metrics(Database& db, const ServerClock& clock) : db_(db), clock_(clock) {}
  void Save(const std::string& userId, const std::string& eventName, const std::string& jsonData);

 private:
  Database& db_;
  const ServerClock& clock_;
};

}  // namespace DevServer
