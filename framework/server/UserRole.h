#pragma once
// The player's role, kept by the server in "UserData" under "UserRole".
#include <string_view>

#include "platform/serial/core/Object.h"

namespace GameServer {

enum class Role : int { Player = 0, Tester = 1, Moderator = 2, Admin = 3 };

constexpr std::string_view NetClassName(Role) { return "GameServer.Role"; }

class UserRole : public serial::Object {
 public:
  static constexpr std::string_view NetClassName = "GameServer.UserRole";
  Role role = Role::Player;
  template <class V>
  void Fields(V& v) {
    v("role", role);
  }
};

}  // namespace GameServer
