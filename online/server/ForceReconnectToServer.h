#pragma once
// Fired when a command could not be sent because the socket was down.
#include "framework/signals/Signal.h"

namespace GameServer {

struct ForceReconnectToServer : GameCore::SignalBase {};

}  // namespace GameServer
