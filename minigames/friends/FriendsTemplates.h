#pragma once
// The templates of "InviteFriendWindow" and of its reward items
// ("Prefabs/UI/Friends/RewardItem" + the reward kind), and the waiting ring
// of server requests, which a scene places over its windows.
#include "platform/engine/objects/Transform.h"

namespace FriendInvite {

class ConnectionUI;

class FriendsTemplates {
 public:
  static constexpr const char* ItemPath = "Prefabs/UI/Friends/RewardItem";

  static void Register();
  // The ring under `canvas`, drawn over what was created before it.
  static ConnectionUI* CreateConnectionUI(engine::Transform* canvas);
};

}  // namespace FriendInvite
