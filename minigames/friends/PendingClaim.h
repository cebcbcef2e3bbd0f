#pragma once
// A claim of an invite reward sent to the server and not yet granted, kept in
// the key-value store under FriendsRewardWindow::PendingClaimKey (null when
// there is none) from before the request is sent until its reward is given:
// on the reply, or at the next rewards list that shows the entry received.
#include <string_view>

#include "platform/serial/core/Object.h"

namespace FriendInvite {

class PendingClaim : public serial::Object {
 public:
  static constexpr std::string_view NetClassName = "FriendInvite.PendingClaim";

  int sortOrder = 0;  // the server's entry that was claimed
  int rewardId = 0;   // the 1-based number of its configured reward

  template <class V>
  void Fields(V& v) {
    v("sortOrder", sortOrder);
    v("rewardId", rewardId);
  }
};

}  // namespace FriendInvite
