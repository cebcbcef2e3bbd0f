#pragma once
// The game server's metrics: each event goes as the command "saveMetrics"
// with its parameters as texts and the platform's name. It takes the command
// messenger of the server registered when it is initialised; without one it
// sends nothing.
#include <map>
#include <memory>
#include <string>

#include "online/analytics/AnalyticSystem.h"

namespace GameServer {
class IServerCommunication;
}
namespace GameCore {
class IGameManager;
}

namespace Analytics {

class NakamaAnalyticsSystem : public AnalyticSystem {
 public:
  static constexpr const char* SaveMetricsCommand = "saveMetrics";

  NakamaAnalyticsSystem();

  void Initialize() override;
  void CustomEvent(const std::string& eventName, const EventParams& eventParams) override;
  void PurchaseEvent(const std::string& transactionId, float inAppPrice, const std::string& inAppName,
                     const std::string& inAppCurrencyISOCode) override;
  void EndSessionEvent() override;

  // The name sent for the running platform: the table's, or the platform's
  // own name in lower case.
  std::string PlatformName() const;

 private:
  GameServer::IServerCommunication* Messenger() const;

  GameServer::IServerCommunication* _serverCommunication = nullptr;
  std::map<std::string, std::string> _platforms;
  // The server's owner in the registry, when it has one: the messenger is
  // used only while the server lives.
  std::weak_ptr<GameCore::IGameManager> _serverOwner;
  bool _ownerTracked = false;
};

}  // namespace Analytics
