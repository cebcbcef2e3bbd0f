#pragma once
// The reply of "rewardsList": the friend's code this player redeemed (empty
// for none) and every invite reward entry of this player.
#include <string>

#include "framework/server/BaseDTO.h"
#include "minigames/friends/RewardList.h"
#include "platform/serial/core/Array.h"

namespace FriendInvite {

class InviteFriendRewards : public GameServer::BaseDTO {
 public:
  std::string friendCode;
  serial::Array<RewardList> rewards;

  template <class V>
  void Fields(V& v) {
    v("friendCode", friendCode);
    v("rewards", rewards);
  }
};

}  // namespace FriendInvite
