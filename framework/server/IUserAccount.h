#pragma once
#include <optional>
#include <string>

#include "framework/registry/IGameManager.h"
#include "platform/engine/async/Task.h"

namespace GameServer {

// The server account: the user id (shown in the support mail) and the user
// name (the player's referral code); empty before the first login.
class IUserAccount : public virtual GameCore::IGameManager {
 public:
  virtual std::optional<std::string> UserId() const = 0;
  virtual std::optional<std::string> UserName() const = 0;
  virtual engine::Task<> UpdateAccountAsync(std::string username, std::string displayName, std::string avatarUrl,
                                            std::string langTag, std::string location, std::string timezone) = 0;
  virtual engine::Task<std::string> GetDisplayName() = 0;
};

}  // namespace GameServer
