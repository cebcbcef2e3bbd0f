#pragma once
// The Facebook back-end: initialised, it sends nothing.
#include "online/analytics/AnalyticSystem.h"

namespace Analytics {

class FacebookAnalyticSystem : public AnalyticSystem {
 public:
  void Initialize() override;
  void CustomEvent(const std::string&, const EventParams&) override {}
  void PurchaseEvent(const std::string&, float, const std::string&, const std::string&) override {}
  void EndSessionEvent() override {}
};

}  // namespace Analytics
