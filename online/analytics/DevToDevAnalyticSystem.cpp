/*
 * Passes events, payments and session ends to the devtodev SDK. Initialize sets the targeting
 * name, sets up the SDK, opens a session and then marks the back-end ready; custom events that
 * come earlier are dropped without a log line. EndSessionEvent closes the session opened there.
 */
#include "online/analytics/DevToDevAnalyticSystem.h"

#include "platform/engine/app/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/services/analytics/DevToDev.h"

namespace Analytics {

DevToDevAnalyticSystem::DevToDevAnalyticSystem(std::string androidAppKey, std::string androidSecretKey,
                                               std::string iosAppKey, std::string iosSecretKey,
                                               std::optional<std::string> notificationSenderId)
    : _androidAppKey(std::move(androidAppKey)),
      _androidSecretKey(std::move(androidSecretKey)),
      _iosAppKey(std::move(iosAppKey)),
      _iosSecretKey(std::move(iosSecretKey)),
      _notificationSenderId(std::move(notificationSenderId)) {}

void DevToDevAnalyticSystem::Initialize() {
  name = AnalyticSystemName::DevToDev;
  engine::DevToDev::Initialize(_androidAppKey, _androidSecretKey);
  engine::DevToDev::StartSession();
  _isInitialized = true;
  if (engine::Application::isDebugBuild()) engine::DevToDev::SetLogEnabled(true);
}

void DevToDevAnalyticSystem::CustomEvent(const std::string& eventName, const EventParams& eventParams) {
  if (!_isInitialized) return;
  engine::DevToDev::CustomEventParams params;
  for (const auto& [key, value] : eventParams) {
    // get_if matches the exact type held, with no conversion: an int32_t 5 takes the first branch,
    // while a float 1.5f or a bool falls through to the error line. Only that parameter is lost;
    // the loop goes on with the rest.
    if (const auto* i = std::get_if<int32_t>(&value)) params.AddParam(key, *i);
    else if (const auto* l = std::get_if<int64_t>(&value)) params.AddParam(key, *l);
    else if (const auto* d = std::get_if<double>(&value)) params.AddParam(key, *d);
    else if (const auto* s = std::get_if<std::string>(&value)) params.AddParam(key, *s);
    else engine::Log::Error("Wrong parameter value type! Must be int, long, string or double");
  }
  // Sent even when no parameter was added.
  engine::DevToDev::CustomEvent(eventName, params);
}

void DevToDevAnalyticSystem::PurchaseEvent(const std::string& transactionId, float inAppPrice,
                                           const std::string& inAppName, const std::string& inAppCurrencyISOCode) {
  engine::DevToDev::RealPayment(transactionId, inAppPrice, inAppName, inAppCurrencyISOCode);
}

void DevToDevAnalyticSystem::EndSessionEvent() { engine::DevToDev::EndSession(); }

}  // namespace Analytics
