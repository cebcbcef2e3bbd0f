#pragma once
// The friend invites window ("InviteFriendWindow"). It stays hidden, with the
// waiting ring up, until the server's rewards list arrives; then it pops in
// and shows the own code with a share button, a field to redeem one friend's
// code, and one item per configured invite reward. A failed list shows the
// error and closes the window. While the list is awaited the player can
// leave (the ring's Cancel, or Back), and after ListTimeoutSeconds of game
// time without it the wait ends as a failed list with Code 10, so a server
// that never answers holds no one. One claim and one redeem are under way at
// a time: their buttons do nothing until the answer. Each is kept in the
// key-value store before it is sent and its reward granted from there, on
// the reply or, when the game quit before it, at the next list that shows
// the server recorded it.
#include <memory>
#include <string>
#include <vector>

#include "economy/boosters/records/WheelConfig.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "minigames/friends/FriendInviteController.h"
#include "minigames/friends/FriendRewardConfig.h"
#include "minigames/friends/PendingClaim.h"
#include "minigames/friends/PendingRedeem.h"
#include "minigames/friends/RewardItem.h"
#include "platform/engine/async/Routine.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/graphics/Text.h"

namespace Boosters {
class RewardManager;
}
namespace GameCore {
class SignalSystem;
}
namespace GameCore::UI::WindowSystem {
class WindowsManager;
}
namespace Managers {
class DataStorage;
}
namespace Managers::Configs {
class ConfigManager;
}

namespace FriendInvite {

class ConnectionUI;

class FriendsRewardWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  static constexpr float ListTimeoutSeconds = 10;
  static constexpr const char* PendingClaimKey = "FriendInvitePendingClaim";
  static constexpr const char* PendingRedeemKey = "FriendInvitePendingRedeem";

  // An item template and the reward kind it shows.
  struct ItemTemplate {
    UI::Windows::Wheel::WheelConfig::RewardType rewardType = UI::Windows::Wheel::WheelConfig::RewardType::Booster;
    int rewardSubtype = 0;
    engine::Ref<const engine::Prefab> prefab;  // a RewardItem
  };

  engine::Ref<engine::ui::InputField> externalRefCode;
  engine::Ref<engine::ui::Text> userRefCode;
  engine::Ref<engine::Transform> rewardRoot;
  std::vector<ItemTemplate> itemTemplates;
  engine::Ref<engine::ui::Button> infoButton;
  engine::Ref<engine::ui::Button> redeemButton;
  engine::Ref<engine::ui::Button> shareButton;
  engine::Ref<engine::GameObject> enabledShare;
  engine::Ref<engine::GameObject> disabledShare;
  engine::Ref<engine::GameObject> root;

  void Close() override;
  void Back() override { Close(); }

  void OnInfoClicked();
  void OnRedeemClick();
  void OnShareCodeClick();

  const std::vector<engine::Ref<RewardItem>>& Items() const { return _items; }
  bool IsClaimPending() const { return _claimPending; }
  bool IsRedeemPending() const { return _redeemPending; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine WaitForList();
  void OnSuccess(const InviteFriendRewards& reply);
  void OnFail(const GameServer::ErrorValue& error);
  void RedeemCode(const GameServer::StringDTO& reply);
  void ClaimReward(const GameServer::StringDTO& reply);
  void OnClaimFail(const GameServer::ErrorValue& error);
  void OnRedeemFail(const GameServer::ErrorValue& error);
  void OnActionFail(const GameServer::ErrorValue& error);
  void LoadConfig();
  void GrantPending(const InviteFriendRewards& reply);
  void GrantInviteReward(int rewardId);
  void GrantPersonalReward();
  std::shared_ptr<PendingClaim> StoredClaim();
  std::shared_ptr<PendingRedeem> StoredRedeem();
  void StorePending(const char* key, std::shared_ptr<serial::Object> pending);
  static bool SameCode(const std::string& a, const std::string& b);
  void InitItems(const InviteFriendRewards& reply);
  void OnClaimItem(int index, int sortOrder);
  void OnCodeChanged(const std::string& text);
  void ShowRedeemed(const std::string& code);
  const ItemTemplate* TemplateFor(const UI::Windows::Wheel::WheelConfig::Reward& reward) const;
  void HideProgress();

  std::unique_ptr<FriendInviteController> _controller;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::WindowsManager> _windowsManager;
  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<Boosters::RewardManager> _rewardManager;
  GameCore::GameManagerReference<ConnectionUI> _connectionUI;
  GameCore::GameManagerReference<GameCore::SignalSystem> _signals;
  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;

  std::string _infoTitleText;
  std::string _infoDescriptionText;
  int _currentRewardIdx = 0;
  std::shared_ptr<FriendRewardConfig> _rewardConfig;
  std::vector<engine::Ref<RewardItem>> _items;
  bool _claimPending = false;
  bool _redeemPending = false;
  bool _shown = false;
  bool _failed = false;
  bool _closing = false;
};

}  // namespace FriendInvite
