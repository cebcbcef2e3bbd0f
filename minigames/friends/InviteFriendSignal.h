#pragma once
// Fired with true when the invite window has shown its data, with false when
// it closes.
#include "framework/signals/Signal.h"

namespace FriendInvite {

struct InviteFriendSignal : GameCore::SignalBase {
  bool Started = false;
};

}  // namespace FriendInvite
