#pragma once
// The player's role, "UserData"/"UserRole" {"role"}: readable by its owner,
// written only by the server. No record means Player.
#include <string>

namespace DevServer {

class ServerClock;
class StorageStore;

class UserRoles {
 public:
  static constexpr int Player = 0, Tester = 1, Moderator = 2, Admin = 3;

  UserRoles(StorageStore& storage, const ServerClock& clock) : storage_(storage), clock_(clock) {}
  int Get(const std::string& userId);
  void Set(const std::string& userId, int role);

 private:
  StorageStore& storage_;
  const ServerClock& clock_;
};

}  // namespace DevServer
