#pragma once
// A friend's code sent to the server to redeem and not yet rewarded, kept in
// the key-value store under FriendsRewardWindow::PendingRedeemKey (null when
// there is none) from before the request is sent until the personal reward is
// given: on the reply, or at the next rewards list that shows the code
// redeemed.
#include <string>
#include <string_view>

#include "platform/serial/core/Object.h"

namespace FriendInvite {

class PendingRedeem : public serial::Object {
 public:
  static constexpr std::string_view NetClassName = "FriendInvite.PendingRedeem";

  std::string code;

  template <class V>
  void Fields(V& v) {
    v("code", code);
  }
};

}  // namespace FriendInvite
