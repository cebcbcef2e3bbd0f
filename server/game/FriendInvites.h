#pragma once
// Friend invites: every player's code is the player's user name. Redeeming a
// friend's code (once per player, never one's own) records the friend as the
// code owner's inviter and gives the owner a reward entry to claim once.
// Entries are numbered 1, 2, ... per owner (sortOrder); entry n belongs to
// invite reward min(n, rewardsCount), the last reward standing for every further friend.
#include <cstdint>
#include <string>

#include "server/storage/AccountStore.h"

namespace DevServer {

class Database;
class ServerClock;

class FriendInvites {
 public:
  FriendInvites(Database& db, AccountStore& accounts, const ServerClock& clock, int rewardsCount)
      : db_(db), accounts_(accounts), clock_(clock), rewardsCount_(rewardsCount) {}

  struct Outcome {
    int code = 0;  // a CommandReply code; 0 done
    std::string message;
    Account inviter;
  };

  // The reply record of "rewardsList": {"friendCode", "rewards": [...]}.
  std::string RewardsList(const std::string& userId);
  Outcome Redeem(const Account& caller, const std::string& code);
  Outcome Claim(const std::string& userId, int64_t sortOrder);
  // An entry for a friend without an account (the development shortcut).
  void AddFakeFriend(const std::string& userId);

 private:
  void AddEntry(const std::string& inviterId, const std::string& friendId);

  Database& db_;
  AccountStore& accounts_;
  const ServerClock& clock_;
  int rewardsCount_;
};

}  // namespace DevServer
