#include "app/game/ServerTarget.h"

#include "online/server/NakamaServer.h"

namespace App {

bool ServerTarget::IsLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

ServerTarget ServerTarget::From(const Options& options, const GameCore::GameSettings& settings) {
  ServerTarget target;
  if (options.offline) {
    target.offline = true;
    return target;
  }
  if (!options.serverHost.empty()) {
    target.host = options.serverHost;
    target.port = options.serverPort;
    // Plain http only where nothing leaves the machine.
    target.scheme = IsLoopback(target.host) ? "http" : "https";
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
  if (target.scheme != "https" && !IsLoopback(target.host)) target.scheme = "https";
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
