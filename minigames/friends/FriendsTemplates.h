#pragma once
// The templates of "InviteFriendWindow" and of its reward items
// ("Prefabs/UI/Friends/RewardItem" + the reward kind) and of
// "WaitForServerWindow", and the waiting ring of server requests, which a
// scene builds on its layer over the windows.
#include "platform/ui/core/RectTransform.h"

namespace FriendInvite {

class ConnectionUI;

class FriendsTemplates {
 public:
  static constexpr const char* ItemPath = "Prefabs/UI/Friends/RewardItem";

  static void Register();
  // The ring on `holder`, an object filling the screen: the component sits on
  // it and the ring ("Progress") is its child.
  static ConnectionUI* CreateConnectionUI(engine::ui::RectTransform* holder);
};

}  // namespace FriendInvite
