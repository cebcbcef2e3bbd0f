#pragma once
// Base of the analytics back-ends. A back-end is initialised once, when it
// is added to the AnalyticsManager, and then receives the events sent to its
// name.
#include <string>

#include "online/analytics/AnalyticSystemName.h"
#include "online/analytics/EventParams.h"

namespace Analytics {

class AnalyticSystem {
 public:
  virtual ~AnalyticSystem() = default;

  virtual void Initialize() = 0;
  virtual void CustomEvent(const std::string& eventName, const EventParams& eventParams) = 0;
  virtual void PurchaseEvent(const std::string& transactionId, float inAppPrice, const std::string& inAppName,
                             const std::string& inAppCurrencyISOCode) = 0;
  virtual void EndSessionEvent() = 0;

  bool isInitialized() const { return _isInitialized; }

  // Set by the back-end's Initialize.
  AnalyticSystemName name = AnalyticSystemName::Facebook;

 protected:
  bool _isInitialized = false;
};

}  // namespace Analytics
