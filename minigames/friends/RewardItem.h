#pragma once
// One invite reward of the friends window: its number ("n", the last "n+"),
// its amount, and one shown state object of four (collected, claim, invite,
// not collected) holding the state's buttons.
#include <array>

#include "economy/boosters/records/WheelConfig.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/graphics/Text.h"

namespace FriendInvite {

class RewardItem : public engine::Behaviour {
 public:
  enum class RewardItemState : int { Collected = 0, Claim = 1, Invite = 2, NotCollected = 3 };
  static constexpr float CollectedAlpha = 0.75f;

  UI::Windows::Wheel::WheelConfig::RewardType rewardType = UI::Windows::Wheel::WheelConfig::RewardType::Booster;
  int rewardSubtype = 0;
  engine::Action<> onClaimClick;
  engine::Action<> onInviteClick;

  engine::Ref<engine::ui::CanvasGroup> group;
  engine::Ref<engine::ui::Button> inviteButton;
  engine::Ref<engine::ui::Button> claimButton;
  std::array<engine::Ref<engine::GameObject>, 4> rewardsBg;  // by RewardItemState
  engine::Ref<engine::ui::Text> rewardAmount;
  engine::Ref<engine::ui::Text> rewardId;

  void SetReward(const UI::Windows::Wheel::WheelConfig::Reward& reward, int index, bool isLast);
  void SetState(RewardItemState state);
  RewardItemState State() const { return _state; }

 protected:
  void Awake() override;

 private:
  void OnClaim();
  void OnInvite();

  RewardItemState _state = RewardItemState::NotCollected;
};

}  // namespace FriendInvite
