/*
 * Turns the command line and the settings into one server address, and that address into a factory
 * for connected servers. From tries offline first, then a host from the command line, then the
 * settings, and the first that applies wins. Factory copies the chosen address into the function
 * it returns, so that function can outlive the ServerTarget it came from.
 */
#include "app/game/ServerTarget.h"

#include "online/server/NakamaServer.h"
#include "platform/net/client/Loopback.h"

namespace App {

ServerTarget ServerTarget::From(const Options& options, const GameCore::GameSettings& settings) {
  ServerTarget target;
  if (options.offline) {
    target.offline = true;
    return target;
  }
  if (!options.serverHost.empty()) {
    target.host = options.serverHost;
    target.port = options.serverPort;
    // Plain http only where nothing leaves the machine (the client library's rule).
    target.scheme = engine::net::SchemeFor("http", target.host);
    return target;
  }
  if (settings.useDevelopmentHost) {
    target.host = settings.developmentHost;
    target.port = settings.developmentPort;
    target.scheme = settings.developmentScheme;
  } else {
    target.host = settings.serverHost;
    target.port = settings.serverPort;
    target.scheme = settings.serverScheme;
  }
  // Settings that pair a remote host with another scheme are raised to https here; a loopback host
  // keeps the scheme it was given.
  if (target.scheme != "https" && !engine::net::IsLoopbackHost(target.host)) target.scheme = "https";
  return target;
}

GameCore::GameEntry::ServerFactory ServerTarget::Factory(std::string serverKey) const {
  if (offline) return nullptr;
  ServerTarget target = *this;
  return [target, serverKey](const std::string& deviceId) -> engine::Task<std::shared_ptr<GameServer::IServer>> {
    auto server =
        std::make_shared<GameServer::NakamaServer>(serverKey, target.host, target.port, deviceId, "", target.scheme);
    GameServer::IServer* connected = co_await server->Connect();
    if (!connected) co_return nullptr;
    co_return server;
  };
}

}  // namespace App
