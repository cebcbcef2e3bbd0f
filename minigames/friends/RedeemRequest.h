#pragma once
// The body of "invite": the friend's code to redeem.
#include <string>

#include "framework/server/BaseDTO.h"

namespace FriendInvite {

class RedeemRequest : public GameServer::BaseDTO {
 public:
  // Codes are short server user names; longer input is cut to this many bytes.
  static constexpr size_t MaxCodeLength = 64;

  // `code` cut to at most MaxCodeLength bytes, before the character that would
  // not fit whole, so the text stays whole UTF-8 characters.
  static std::string CutCode(const std::string& code) {
    if (code.size() <= MaxCodeLength) return code;
    size_t end = MaxCodeLength;
    while (end > 0 && (static_cast<unsigned char>(code[end]) & 0xC0) == 0x80) --end;
    return code.substr(0, end);
  }

  std::string username;

  template <class V>
  void Fields(V& v) {
    v("username", username);
  }
};

}  // namespace FriendInvite
