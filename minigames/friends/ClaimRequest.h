#pragma once
// The body of "confirmReward": the sortOrder of the entry claimed.
#include "framework/server/BaseDTO.h"

namespace FriendInvite {

class ClaimRequest : public GameServer::BaseDTO {
 public:
  int id = 0;

  template <class V>
  void Fields(V& v) {
    v("id", id);
  }
};

}  // namespace FriendInvite
