/*
 * Passes the work on to two registrars, the hotel's first, then the friend invites'.
 */
#include "minigames/SavedTypes.h"

#include "hotel/SavedTypes.h"
#include "minigames/friends/FriendInviteTypes.h"

namespace MiniGames {

void RegisterSavedTypes() {
  Hotel::RegisterSavedTypes();
  FriendInvite::RegisterFriendInviteTypes();
}

}  // namespace MiniGames
