#pragma once
// The devtodev back-end: typed parameters (int, long, double, text); other
// values are left out with an error line.
#include <optional>
#include <string>

#include "online/analytics/AnalyticSystem.h"

namespace Analytics {

class DevToDevAnalyticSystem : public AnalyticSystem {
 public:
  // Only the Android keys are used; the others are kept.
  DevToDevAnalyticSystem(std::string androidAppKey, std::string androidSecretKey, std::string iosAppKey,
                         std::string iosSecretKey, std::optional<std::string> notificationSenderId);

  void Initialize() override;
  void CustomEvent(const std::string& eventName, const EventParams& eventParams) override;
  void PurchaseEvent(const std::string& transactionId, float inAppPrice, const std::string& inAppName,
                     const std::string& inAppCurrencyISOCode) override;
  void EndSessionEvent() override;

 private:
  std::string _androidAppKey;
  std::string _androidSecretKey;
  std::string _iosAppKey;
  std::string _iosSecretKey;
  std::optional<std::string> _notificationSenderId;
};

}  // namespace Analytics
