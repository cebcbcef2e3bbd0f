#pragma once
// The body of "invite": the friend's code to redeem.
#include <string>

#include "framework/server/BaseDTO.h"

namespace FriendInvite {

class RedeemRequest : public GameServer::BaseDTO {
 public:
  // Codes are short server user names; longer input is cut to this.
  static constexpr size_t MaxCodeLength = 64;

  std::string username;

  template <class V>
  void Fields(V& v) {
    v("username", username);
  }
};

}  // namespace FriendInvite
