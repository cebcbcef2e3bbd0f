#pragma once
// One invite reward entry of the server's "rewardsList" reply. `rewardId` is
// the 1-based number of the configured reward; `sortOrder` names the entry
// in a claim. "isRecieved" is spelled so on the wire.
namespace FriendInvite {

struct RewardList {
  int id = 0;
  int sortOrder = 0;
  int rewardId = 0;
  bool isEnabled = false;
  bool isRecieved = false;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("sortOrder", sortOrder);
    v("rewardId", rewardId);
    v("isEnabled", isEnabled);
    v("isRecieved", isRecieved);
  }
};

}  // namespace FriendInvite
