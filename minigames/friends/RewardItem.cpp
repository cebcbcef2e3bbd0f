/*
 * Fills one reward tile and passes its clicks on. The owner sets the reward and the state and
 * supplies the callbacks; the tile itself neither claims nor invites, and its state changes only
 * through SetState.
 */
#include "minigames/friends/RewardItem.h"

#include <string>

#include "minigames/common/RewardMeaning.h"
#include "platform/ui/core/AccessibleLabel.h"

namespace FriendInvite {

using RewardType = UI::Windows::Wheel::WheelConfig::RewardType;

void RewardItem::Awake() {
  if (auto* invite = inviteButton.get()) invite->onClick().AddListener(engine::Bind<&RewardItem::OnInvite>(this));
  if (auto* claim = claimButton.get()) claim->onClick().AddListener(engine::Bind<&RewardItem::OnClaim>(this));
}

// A click before the owner has set the callback does nothing.
void RewardItem::OnClaim() {
  if (onClaimClick) onClaimClick.InvokeIfAlive();
}

void RewardItem::OnInvite() {
  if (onInviteClick) onInviteClick.InvokeIfAlive();
}

// The index is 0-based: index 4 shows "5", or "5+" when last. An amount of "2" reads "X2" for a
// multiplier and "2" otherwise, while a single booster shows no amount.
void RewardItem::SetReward(const UI::Windows::Wheel::WheelConfig::Reward& reward, int index, bool isLast) {
  if (auto* id = rewardId.get()) {
    id->SetText(std::to_string(index + 1) + (isLast ? "+" : ""));
    // The number counts friends invited, not the reward below it.
    engine::ui::AccessibleLabel::On(id->gameObject(), "Labels/FRIENDS_INVITED", {id->text()});
  }
  auto* amount = rewardAmount.get();
  if (!amount) return;
  if (reward.type == RewardType::Booster && reward.amount == "1")
    amount->SetText("");
  else if (reward.type == RewardType::CurrencyMultiplier)
    amount->SetText("X" + reward.amount);
  else
    amount->SetText(reward.amount);
  // Coins are paid as seconds of income and a multiplier multiplies: the
  // picture beside the amount does not say so.
  if (const auto meaning = Minigames::RewardMeaning(reward))
    engine::ui::AccessibleLabel::On(amount->gameObject(), meaning->first, {meaning->second});
  else
    engine::ui::AccessibleLabel::On(amount->gameObject(), {});
}

void RewardItem::SetState(RewardItemState state) {
  _state = state;
  if (state == RewardItemState::Collected)
    if (auto* g = group.get()) g->SetAlpha(CollectedAlpha);
  // Hiding all four first leaves just the new state visible, whichever was shown before.
  for (auto& bg : rewardsBg)
    if (engine::GameObject* object = bg.get()) object->SetActive(false);
  if (engine::GameObject* shown = rewardsBg[static_cast<size_t>(state)].get()) shown->SetActive(true);
}

}  // namespace FriendInvite
