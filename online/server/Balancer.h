#pragma once
// The client of the balancer web service, which maps a game id to the
// address of a game server. No component calls it; start-up connects to a
// configured host. Its base address is the setting "balancerUrl".
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/serial/json/JsonUtility.h"

namespace GameServer {

class Balancer {
 public:
  static constexpr int TimeoutMilliseconds = 3000;

  struct Server {
    std::string region;
    std::string url;
    int port = 0;
    template <class V>
    void Fields(V& v) {
      v("region", region);
      v("url", url);
      v("port", port);
    }
  };
  struct ServerURL {
    Server server;
    std::string error;
    template <class V>
    void Fields(V& v) {
      v("server", server);
      v("error", error);
    }
  };
  struct ServersList {
    std::string error;
    std::vector<Server> servers;
    template <class V>
    void Fields(V& v) {
      v("error", error);
      v("servers", servers);
    }
  };

  // The body of a GET of `uri` (3000 ms at most); empty on any failure, logged.
  static std::string GetURLContent(const std::string& uri);
  // `content` read as a T; null (logged) when it is empty or unreadable.
  template <class T>
  static std::shared_ptr<T> GetURLContent(const std::string& content) {
    if (content.empty()) {
      engine::Log::Info("[Balancer] url content NULL");
      return nullptr;
    }
    engine::Log::Info("[Balancer] url content " + content);
    try {
      return std::make_shared<T>(serial::JsonUtility::FromJson<T>(content));
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("[Balancer] unreadable content: ") + e.what());
      return nullptr;
    }
  }

  static std::shared_ptr<ServerURL> GetServerURL(const std::string& gameId, bool useDevServer, bool https);
  static std::shared_ptr<ServersList> GetServersURL(const std::string& gameID, const std::string& target, bool https);

  // The addresses asked for (the ids percent-encoded as path segments).
  static std::string ServerURLAddress(const std::string& gameId, bool useDevServer, bool https);
  static std::string ServersURLAddress(const std::string& gameID, const std::string& target, bool https);
  // The base address; the setting unless a test set another.
  static std::string& BaseAddress();
};

}  // namespace GameServer
