#pragma once
// The configuration "FriendRewardConfig": the reward of a redeemed friend's
// code, and the rewards of the invited friends in order (the last one also
// stands for every further friend).
#include "economy/boosters/records/WheelConfig.h"
#include "platform/serial/core/Array.h"

namespace FriendInvite {

struct FriendRewardConfig {
  static constexpr const char* ConfigName = "FriendRewardConfig";

  UI::Windows::Wheel::WheelConfig::Reward personalReward;
  serial::Array<UI::Windows::Wheel::WheelConfig::Reward> inviteRewards;

  template <class V>
  void Fields(V& v) {
    v("personalReward", personalReward);
    v("inviteRewards", inviteRewards);
  }
};

}  // namespace FriendInvite
