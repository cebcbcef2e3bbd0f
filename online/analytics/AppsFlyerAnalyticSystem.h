#pragma once
// The attribution back-end (AppsFlyer): every parameter is sent as text.
#include <string>

#include "online/analytics/AnalyticSystem.h"

namespace Analytics {

class AppsFlyerAnalyticSystem : public AnalyticSystem {
 public:
  static constexpr const char* ContentId = "af_content_id";
  static constexpr const char* ContentType = "af_content_type";
  static constexpr const char* Revenue = "af_revenue";
  static constexpr const char* Currency = "af_currency";

  AppsFlyerAnalyticSystem(std::string devKey, std::string appStoreId);

  void Initialize() override;
  void CustomEvent(const std::string& eventName, const EventParams& eventParams) override;
  void PurchaseEvent(const std::string& transactionId, float inAppPrice, const std::string& inAppName,
                     const std::string& inAppCurrencyISOCode) override;
  void EndSessionEvent() override {}

 private:
  std::string _appsFlyerDevKey;
  std::string _appStoreId;  // kept, not passed to the SDK
};

}  // namespace Analytics
