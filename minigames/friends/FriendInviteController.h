#pragma once
// The client of the three invite commands: "rewardsList", "invite" and
// "confirmReward". The window sets the handlers, then calls Init; replies
// come only through them, matched by command. Every sender first makes sure
// the socket is connected (one reconnection attempt); when it is not, the
// rewards failure handler gets the error {Code 10} and nothing is sent.
// After Close (or destruction) no handler is called again, also when a
// reconnection under way ends later.
#include <memory>
#include <optional>
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "framework/server/BaseDTO.h"
#include "framework/server/ErrorValue.h"
#include "framework/server/IServer.h"
#include "minigames/friends/InviteFriendRewards.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/core/Delegate.h"

namespace FriendInvite {

class FriendInviteController {
 public:
  static constexpr const char* RewardsListCommand = "rewardsList";
  static constexpr const char* InviteCommand = "invite";
  static constexpr const char* ConfirmRewardCommand = "confirmReward";
  static constexpr int NoConnectionCode = 10;
  // A request whose socket failed: the server may or may not have it.
  static constexpr int SocketFailureCode = -1;

  engine::Action<const InviteFriendRewards&> GetRewardsSuccessCallback;
  engine::Action<const GameServer::ErrorValue&> GetRewardsFailCallback;
  engine::Action<const GameServer::StringDTO&> RedeemCodeSuccessCallback;
  engine::Action<const GameServer::ErrorValue&> RedeemCodeFailCallback;
  engine::Action<const GameServer::StringDTO&> ClaimRewardSuccessCallback;
  engine::Action<const GameServer::ErrorValue&> ClaimRewardFailCallback;

  FriendInviteController();
  ~FriendInviteController();
  FriendInviteController(const FriendInviteController&) = delete;
  FriendInviteController& operator=(const FriendInviteController&) = delete;

  void Init();
  void Close();

  // The player's own code: the server user name; none without a server.
  std::optional<std::string> GetRefCode();
  // Shares the template with the own code as its {0}.
  void ShareCode(const std::string& shareCodeTemplate);

  engine::Task<> GetRewards();
  engine::Task<> RedeemCode(std::string code);
  engine::Task<> ClaimReward(int rewardId);

 private:
  engine::Task<bool> WaitForServer();
  void SendFailCallback();

  // Forwarders registered with the server, so that Close can remove exactly them.
  void OnRewards(const InviteFriendRewards& reply);
  void OnRewardsFail(const GameServer::ErrorValue& error);
  void OnRedeem(const GameServer::StringDTO& reply);
  void OnRedeemFail(const GameServer::ErrorValue& error);
  void OnClaim(const GameServer::StringDTO& reply);
  void OnClaimFail(const GameServer::ErrorValue& error);

  GameCore::GameManagerReference<GameServer::IServer> _serverConnection;
  GameServer::IServerCommunication* _server = nullptr;
  bool _listening = false;
  bool _closed = false;
  // Expires with the controller: an awaited reconnection checks it before going on.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace FriendInvite
