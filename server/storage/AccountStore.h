#pragma once
// User accounts and the devices that log into them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace DevServer {

class Database;

struct Account {
  std::string id;
  std::string username;
  std::string displayName;
  std::string avatarUrl;
  std::string langTag = "en";
  std::string location;
  std::string timezone;
  std::string metadata = "{}";
  int64_t createTime = 0;
  int64_t updateTime = 0;
};

struct AccountUpdate {
  std::optional<std::string> username, displayName, avatarUrl, langTag, location, timezone;
};

class AccountStore {
 public:
  explicit AccountStore(Database& db) : db_(db) {}

  std::optional<Account> FindById(const std::string& id);
  std::optional<Account> FindByDevice(const std::string& deviceId);
  // Case-insensitive, as names are unique regardless of case.
  std::optional<Account> FindByUsername(const std::string& username);
  bool UsernameTaken(const std::string& username);
  int Count();
  Database& database() { return db_; }
  // A new account for the device; the caller has checked the name is free.
  Account Create(const std::string& id, const std::string& deviceId, const std::string& username, int64_t now);
  void Update(const std::string& id, const AccountUpdate& update, int64_t now);
  std::vector<std::string> Devices(const std::string& userId);

 private:
  std::optional<Account> FindOne(const std::string& where, const std::string& value);

  Database& db_;
  int count_ = -1;  // accounts, read once
};

}  // namespace DevServer
