#pragma once
// The development game server in-process on a free loopback port, with the
// game's server factory pointed at it, as `hotel --server 127.0.0.1:PORT`
// would point it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/cli/Options.h"
#include "app/game/ServerTarget.h"
#include "framework/settings/GameSettings.h"
#include "server/GameServer.h"
#include "startup/GameEntry.h"

namespace app_test {

inline std::unique_ptr<DevServer::GameServer> StartLoopbackServer(const std::filesystem::path& dataDir, int& port) {
  DevServer::ServerOptions options;
  options.port = 0;
  options.dataDir = dataDir.string();
  auto server = std::make_unique<DevServer::GameServer>(options);
  port = server->Start();
  App::Options game;
  game.serverHost = "127.0.0.1";
  game.serverPort = port;
  const App::ServerTarget target = App::ServerTarget::From(game, GameCore::GameSettings::Current());
  EXPECT_EQ(target.scheme, "http");
  GameCore::GameEntry::serverFactory() = target.Factory("gamesrvkey");
  return server;
}

}  // namespace app_test
