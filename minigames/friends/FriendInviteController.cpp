/*
 * Sends the invite requests and passes their replies to handlers set from outside. Init registers
 * the private forwarders and Close removes them. The senders are coroutines: each awaits
 * WaitForServer, checks that the controller still exists and is open, and only then sends, so the
 * answer arrives later through a forwarder and not as the task's result. The closed flag is tested
 * before each handler is called.
 */
#include "minigames/friends/FriendInviteController.h"

#include "minigames/friends/ClaimRequest.h"
#include "minigames/friends/RedeemRequest.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/services/share/NativeShare.h"

namespace FriendInvite {

using GameServer::ErrorValue;
using GameServer::StringDTO;

FriendInviteController::FriendInviteController() {
  // Fetched only here. If there is no server at this moment the pointer stays null, Init registers
  // nothing and each sender ends in WaitForServer with a failure.
  if (GameServer::IServer* server = _serverConnection.Value()) _server = server->ServerCommunication();
}

FriendInviteController::~FriendInviteController() { Close(); }

void FriendInviteController::Init() {
  // Repeated calls add no second set of listeners, which would deliver each reply twice. A closed
  // controller cannot be opened again.
  if (!_server || _listening || _closed) return;
  _listening = true;
  _server->AddListener<InviteFriendRewards>(RewardsListCommand, engine::Bind<&FriendInviteController::OnRewards>(this),
                                            engine::Bind<&FriendInviteController::OnRewardsFail>(this));
  _server->AddListener<StringDTO>(InviteCommand, engine::Bind<&FriendInviteController::OnRedeem>(this),
                                  engine::Bind<&FriendInviteController::OnRedeemFail>(this));
  _server->AddListener<StringDTO>(ConfirmRewardCommand, engine::Bind<&FriendInviteController::OnClaim>(this),
                                  engine::Bind<&FriendInviteController::OnClaimFail>(this));
}

void FriendInviteController::Close() {
  // Set before the early return, so that a controller which never listened also stays silent when
  // an awaited connection ends.
  _closed = true;
  if (!_server || !_listening) return;
  _listening = false;
  // The removals mirror Init in type, command and handler pair; a listener added there needs its
  // counterpart here, or the server would keep a binding to a destroyed controller.
  _server->RemoveListener<InviteFriendRewards>(RewardsListCommand,
                                               engine::Bind<&FriendInviteController::OnRewards>(this),
                                               engine::Bind<&FriendInviteController::OnRewardsFail>(this));
  _server->RemoveListener<StringDTO>(InviteCommand, engine::Bind<&FriendInviteController::OnRedeem>(this),
                                     engine::Bind<&FriendInviteController::OnRedeemFail>(this));
  _server->RemoveListener<StringDTO>(ConfirmRewardCommand, engine::Bind<&FriendInviteController::OnClaim>(this),
                                     engine::Bind<&FriendInviteController::OnClaimFail>(this));
}

std::optional<std::string> FriendInviteController::GetRefCode() {
  GameServer::IServer* server = _serverConnection.Value();
  if (!server) return std::nullopt;
  return server->UserName();
}

void FriendInviteController::ShareCode(const std::string& shareCodeTemplate) {
  // The code is an argument of the format, never part of it.
  engine::NativeShare::Share(engine::Format(shareCodeTemplate, GetRefCode().value_or("")));
}

engine::Task<> FriendInviteController::GetRewards() {
  // This copy lives in the coroutine, not in the controller, so it can still be read after the
  // controller is gone. It has to be tested before _closed, which is a member and must not be
  // touched once the pointer has expired.
  std::weak_ptr<bool> alive = _alive;
  const bool connected = co_await WaitForServer();
  if (alive.expired() || !connected || _closed) co_return;
  _server->SendRequest(RewardsListCommand, GameServer::NullDTO::Default());
}

// The code is taken by value because the coroutine may resume after the caller's string has ended.
engine::Task<> FriendInviteController::RedeemCode(std::string code) {
  std::weak_ptr<bool> alive = _alive;
  const bool connected = co_await WaitForServer();
  if (alive.expired() || !connected || _closed) co_return;
  RedeemRequest request;
  request.username = RedeemRequest::CutCode(code);
  _server->SendRequest(InviteCommand, request);
}

// The number goes out as the request's id. The window passes the entry's sort order here, not the
// position of the reward in the configuration.
engine::Task<> FriendInviteController::ClaimReward(int rewardId) {
  std::weak_ptr<bool> alive = _alive;
  const bool connected = co_await WaitForServer();
  if (alive.expired() || !connected || _closed) co_return;
  ClaimRequest request;
  request.id = rewardId;
  _server->SendRequest(ConfirmRewardCommand, request);
}

engine::Task<bool> FriendInviteController::WaitForServer() {
  if (_closed) co_return false;
  GameServer::IServer* server = _serverConnection.Value();
  if (server && _server && server->IsConnected()) co_return true;
  if (!server || !_server) {
    SendFailCallback();
    co_return false;
  }
  std::weak_ptr<bool> alive = _alive;
  GameServer::IServer* connected = co_await server->Connect();
  // Being closed or destroyed during the wait is not reported as a failure; the caller just gets
  // false and sends nothing.
  if (alive.expired() || _closed) co_return false;
  if (!connected) {
    SendFailCallback();
    co_return false;
  }
  co_return true;
}

void FriendInviteController::SendFailCallback() {
  if (_closed || !GetRewardsFailCallback) return;
  ErrorValue error;
  // ConnectionUI turns this code into its no-connection term.
  error.Code = NoConnectionCode;
  GetRewardsFailCallback.InvokeIfAlive(error);
}

// This forwarder and those below read the handler when the reply comes, so a handler may be left
// unset, or replaced after Init.
void FriendInviteController::OnRewards(const InviteFriendRewards& reply) {
  if (!_closed && GetRewardsSuccessCallback) GetRewardsSuccessCallback.InvokeIfAlive(reply);
}
void FriendInviteController::OnRewardsFail(const ErrorValue& error) {
  if (!_closed && GetRewardsFailCallback) GetRewardsFailCallback.InvokeIfAlive(error);
}
void FriendInviteController::OnRedeem(const StringDTO& reply) {
  if (!_closed && RedeemCodeSuccessCallback) RedeemCodeSuccessCallback.InvokeIfAlive(reply);
}
void FriendInviteController::OnRedeemFail(const ErrorValue& error) {
  if (!_closed && RedeemCodeFailCallback) RedeemCodeFailCallback.InvokeIfAlive(error);
}
void FriendInviteController::OnClaim(const StringDTO& reply) {
  if (!_closed && ClaimRewardSuccessCallback) ClaimRewardSuccessCallback.InvokeIfAlive(reply);
}
void FriendInviteController::OnClaimFail(const ErrorValue& error) {
  if (!_closed && ClaimRewardFailCallback) ClaimRewardFailCallback.InvokeIfAlive(error);
}

}  // namespace FriendInvite
