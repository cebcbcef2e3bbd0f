/*
 * Registers the records FriendsRewardWindow stores through a base pointer, so loading can recreate
 * their concrete types.
 */
#include "minigames/friends/FriendInviteTypes.h"

#include "minigames/friends/PendingClaim.h"
#include "minigames/friends/PendingRedeem.h"
#include "platform/serial/core/Registry.h"

namespace FriendInvite {

void RegisterFriendInviteTypes() {
  serial::Register<PendingClaim>();
  serial::Register<PendingRedeem>();
}

}  // namespace FriendInvite
