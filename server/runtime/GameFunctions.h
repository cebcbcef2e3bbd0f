#pragma once
// The game's server functions, answered in the game's envelope (CommandReply):
// "ping", "saveMetrics", "addCurrency", "subCurrency", "inviteFakeFriend",
// "joinSlots", "rewardsList", "invite", "confirmReward", and the HTTP calls
// "collectionCount" and "removeFromCollection".
#include <functional>
#include <set>
#include <string>

namespace DevServer {

class AccountStore;
class ChipsWallet;
class FriendInvites;
class Metrics;
class RpcRegistry;
class ServerLog;
class SlotMatchmaker;
class StorageStore;
class UserRoles;

class GameFunctions {
 public:
  struct Services {
    AccountStore& accounts;
    StorageStore& storage;
    ChipsWallet& wallet;
    UserRoles& roles;
    FriendInvites& invites;
    Metrics& metrics;
    SlotMatchmaker& slots;
    ServerLog& log;
    // A notification to the user's open sockets: (user id, subject, content JSON, code, sender id).
    std::function<void(const std::string&, const std::string&, const std::string&, int, const std::string&)> notify;
    // Commands carried out but answered with an empty envelope (ServerOptions::droppedReplies).
    std::set<std::string> droppedReplies;
  };

  static void Register(RpcRegistry& registry, Services services);
};

}  // namespace DevServer
