/*
 * Runs connection attempts and publishes their result. Start-up and resume both go through Start,
 * which keeps the current attempt in _attempt so that they share it. An attempt makes the server,
 * reads the role, stores it, starts the console if allowed, and only then keeps and registers the
 * server. A failure before that leaves no server, so a later resume can try again.
 */
#include "startup/connection/ServerConnection.h"

#include "framework/registry/ManagersHolder.h"
#include "framework/server/UserRole.h"
#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Log.h"

namespace GameCore {

ServerConnection::ServerConnection(Factory factory, std::function<std::string()> deviceId,
                                   std::function<void()> startConsole,
                                   std::shared_ptr<Managers::DataStorage> storage)
    : _factory(std::move(factory)),
      _readDeviceId(std::move(deviceId)),
      _startConsole(std::move(startConsole)),
      _storage(std::move(storage)) {}

engine::Task<> ServerConnection::Start() {
  if (!IsConnecting()) _attempt = Attempt();
  // Returns the shared task, so a second caller waits for the running attempt instead of opening
  // another connection.
  return _attempt;
}

engine::Task<> ServerConnection::ConnectAtStartup() {
  _startupStepRan = true;
  if (_server) co_return;
  co_await Start();
}

void ServerConnection::OnResume() {
  if (!_startupStepRan || IsConnecting()) return;
  if (!_server) {
    Start();
    return;
  }
  // The kept server lost its socket while the game was away: connect it again.
  if (!_server->IsConnected()) _server->Connect();
}

engine::Task<> ServerConnection::Attempt() {
  try {
    _deviceId = _readDeviceId ? _readDeviceId() : std::string();
    std::shared_ptr<GameServer::IServer> server;
    if (_factory) server = co_await _factory(_deviceId);
    // Turns a null server into an exception, so being offline ends in the same logged failure as a
    // network error.
    if (!server) throw engine::NullReferenceException("Object reference not set to an instance of an object.");
    std::shared_ptr<GameServer::UserRole> role = co_await server->ReadUserDataAsync<GameServer::UserRole>();
    // Known roles are 0 to 3; a 4 or a -1 becomes Player and so gains no privileges.
    if (role && (static_cast<int>(role->role) < 0 || static_cast<int>(role->role) > 3)) {
      engine::Log::Warning("The server's role " + std::to_string(static_cast<int>(role->role)) +
                           " is unknown; the Player role is used.");
      role->role = GameServer::Role::Player;
    }
    if (_storage) _storage->PutData(PlayerRoleKey, serial::ObjectRef(role));
    const bool privileged = role && role->role != GameServer::Role::Player;
    const bool debugBuild = _storage && _storage->ReadData<bool>(IsDebugBuildKey, false);
    if ((debugBuild || privileged) && _startConsole) _startConsole();
    _server = server;
    ManagersHolder::AddManager(std::static_pointer_cast<IGameManager>(server));
  } catch (const engine::TaskCanceledException&) {
    // Cancellation reaches the awaiting caller; other standard exceptions are logged below and end
    // the attempt quietly.
    throw;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Server connect exeption ") + e.what() + ";");
  }
}

}  // namespace GameCore
