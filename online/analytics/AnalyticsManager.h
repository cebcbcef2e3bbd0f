#pragma once
// The one way analytics events leave the game: each event goes to the
// back-ends named by the caller, in the order the back-ends were added. A
// back-end's failure is logged and stays inside it: the other back-ends
// still receive the event and the caller goes on.
#include <memory>
#include <string>
#include <vector>

#include "framework/registry/IGameManager.h"
#include "online/analytics/AnalyticSystem.h"
#include "online/analytics/AnalyticSystemName.h"
#include "online/analytics/EventParams.h"

namespace engine {
class Product;
}

namespace Analytics {

class AnalyticsManager : public virtual GameCore::IGameManager {
 public:
  using Targets = std::vector<AnalyticSystemName>;

  AnalyticsManager() = default;
  // Initialises and appends each back-end in order.
  explicit AnalyticsManager(std::vector<std::shared_ptr<AnalyticSystem>> systems);

  void AddSystem(std::shared_ptr<AnalyticSystem> system);
  void RemoveSystem(const AnalyticSystem* system);

  void SendCustomEvent(const std::string& eventName, const EventParams& eventParams, const Targets& systems);
  void SendPurchaseEvent(const engine::Product& product, const Targets& systems);
  void EndSessionEvent();

  const std::vector<std::shared_ptr<AnalyticSystem>>& systems() const { return _analyticSystems; }

 private:
  std::vector<std::shared_ptr<AnalyticSystem>> _analyticSystems;
};

}  // namespace Analytics
