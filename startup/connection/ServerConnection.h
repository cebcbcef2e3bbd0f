#pragma once
// The start-up's connection to the game server. One attempt at a time: the
// start-up's own step awaits an attempt that is already running; a resume
// tries again only once that step has run and while no server is kept. The
// device id is read just before each attempt. A server is kept (and
// registered) only once the player's role has been read.
#include <functional>
#include <memory>
#include <string>

#include "framework/server/IServer.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/async/Task.h"

namespace GameCore {

class ServerConnection {
 public:
  using Factory = std::function<engine::Task<std::shared_ptr<GameServer::IServer>>(const std::string& deviceId)>;

  static constexpr const char* PlayerRoleKey = "PlayerRole";
  static constexpr const char* IsDebugBuildKey = "isDebugBuild";

  // `factory` makes a connected server (or null); `deviceId` reads the
  // device's identifier; `startConsole` starts the debug console (may be empty).
  ServerConnection(Factory factory, std::function<std::string()> deviceId, std::function<void()> startConsole,
                   std::shared_ptr<Managers::DataStorage> storage);

  // The start-up's step: runs an attempt, or awaits the one running.
  engine::Task<> ConnectAtStartup();
  // A resume, once the start-up's step has run and while no attempt runs: a
  // new attempt without a server, or a reconnection of a kept server whose
  // socket is down; neither is awaited.
  void OnResume();

  const std::shared_ptr<GameServer::IServer>& Server() const { return _server; }
  bool IsConnecting() const { return _attempt.IsValid() && !_attempt.IsCompleted(); }
  bool StartupStepRan() const { return _startupStepRan; }
  // The identifier the last attempt connected with.
  const std::string& DeviceId() const { return _deviceId; }

  std::weak_ptr<const void> LifeToken() const { return _life; }

 private:
  engine::Task<> Attempt();
  engine::Task<> Start();

  Factory _factory;
  std::function<std::string()> _readDeviceId;
  std::function<void()> _startConsole;
  std::shared_ptr<Managers::DataStorage> _storage;
  std::shared_ptr<GameServer::IServer> _server;
  std::string _deviceId;
  engine::Task<> _attempt;
  bool _startupStepRan = false;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace GameCore
