#pragma once
// Which game server the game plays on: the command line's (--server,
// --offline), else the settings file's production or development host.
#include <string>

#include "app/cli/Options.h"
#include "framework/settings/GameSettings.h"
#include "startup/GameEntry.h"

namespace App {

struct ServerTarget {
  bool offline = false;
  std::string scheme;
  std::string host;
  int port = 0;

  // Plain http only on a loopback host (the client library's rule,
  // platform/net/client/Loopback.h); https elsewhere.
  static ServerTarget From(const Options& options, const GameCore::GameSettings& settings);

  // Makes a NakamaServer for the device and connects it; null when it could
  // not connect. Empty when offline.
  GameCore::GameEntry::ServerFactory Factory(std::string serverKey) const;
};

}  // namespace App
