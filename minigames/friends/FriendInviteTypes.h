#pragma once
// Registers the friend invites' records the save may name.
namespace FriendInvite {

void RegisterFriendInviteTypes();

}  // namespace FriendInvite
