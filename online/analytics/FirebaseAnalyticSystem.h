#pragma once
// The Firebase back-end: usable once the SDK's dependency check reports
// its dependencies available; integers go as longs, doubles and texts as
// they are, other values are left out with an error line.
#include <memory>

#include "online/analytics/AnalyticSystem.h"

namespace Analytics {

class FirebaseAnalyticSystem : public AnalyticSystem {
 public:
  void Initialize() override;
  void CustomEvent(const std::string& eventName, const EventParams& eventParams) override;
  void PurchaseEvent(const std::string&, float, const std::string&, const std::string&) override {}
  void EndSessionEvent() override {}

 private:
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Analytics
