/*
 * Forwards events to the AppsFlyer SDK as lists of text pairs. Initialize sets the name used for
 * targeting, then starts the SDK, and only then lets custom events through; until that point
 * CustomEvent logs a line and drops them. Purchases go out under the SDK's own event and parameter
 * names.
 */
#include "online/analytics/AppsFlyerAnalyticSystem.h"

#include <algorithm>

#include "platform/engine/app/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/services/analytics/AppsFlyer.h"

namespace Analytics {

AppsFlyerAnalyticSystem::AppsFlyerAnalyticSystem(std::string devKey, std::string appStoreId)
    : _appsFlyerDevKey(std::move(devKey)), _appStoreId(std::move(appStoreId)) {}

void AppsFlyerAnalyticSystem::Initialize() {
  engine::Log::Info("AppsFlyer: INIT-1");
  // Set before the SDK calls, so a throw from them leaves the back-end named but not marked as
  // initialised.
  name = AnalyticSystemName::AppsFlyer;
  engine::AppsFlyer::InitSDK(_appsFlyerDevKey, engine::Application::identifier());
  engine::AppsFlyer::StartSDK();
  _isInitialized = true;
  engine::Log::Info("AppsFlyer: INIT-2");
}

void AppsFlyerAnalyticSystem::CustomEvent(const std::string& eventName, const EventParams& eventParams) {
  if (!_isInitialized) {
    engine::Log::Info("[AppsFlyerAnalyticSystem] not Initialized !!! return! ;");
    return;
  }
  engine::Log::Info("[AppsFlyerAnalyticSystem] CustomEvent eventName : " + eventName + " ;");
  engine::AppsFlyer::Values values;
  for (const auto& [key, value] : eventParams) values.emplace_back(key, EventParams::Text(value));
  engine::AppsFlyer::SendEvent(eventName, values);
}

void AppsFlyerAnalyticSystem::PurchaseEvent(const std::string& transactionId, float inAppPrice,
                                            const std::string& inAppName, const std::string& inAppCurrencyISOCode) {
  std::string revenue = engine::Format("{0}", inAppPrice);
  // A decimal comma in the formatted price becomes a point: "4,99" is sent as "4.99".
  std::replace(revenue.begin(), revenue.end(), ',', '.');
  engine::AppsFlyer::SendEvent("af_purchase", {{ContentId, transactionId},
                                               {ContentType, inAppName},
                                               {Revenue, revenue},
                                               {Currency, inAppCurrencyISOCode}});
}

}  // namespace Analytics
