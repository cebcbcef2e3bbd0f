/*
 * Sends typed events through the Firebase SDK once its dependency check has succeeded. Initialize
 * only starts that check; the callback sets the ready flag, and custom events before then are
 * dropped.
 */
#include "online/analytics/FirebaseAnalyticSystem.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/services/analytics/Firebase.h"

namespace Analytics {

void FirebaseAnalyticSystem::Initialize() {
  name = AnalyticSystemName::Firebase;
  // The callback may run after this object is gone. The weak pointer expires with alive_, so the
  // callback returns before it touches a member.
  std::weak_ptr<char> alive = alive_;
  engine::Firebase::CheckAndFixDependenciesAsync([this, alive](engine::Firebase::DependencyStatus status) {
    if (alive.expired()) return;
    if (status == engine::Firebase::DependencyStatus::Available)
      _isInitialized = true;
    else
      engine::Log::Error(engine::Format("Could not resolve all Firebase dependencies: {0}", engine::ToString(status)));
  });
}

void FirebaseAnalyticSystem::CustomEvent(const std::string& eventName, const EventParams& eventParams) {
  if (!_isInitialized) return;
  std::vector<engine::Firebase::Parameter> parameters;
  for (const auto& [key, value] : eventParams) {
    if (const auto* i = std::get_if<int32_t>(&value)) parameters.emplace_back(key, int64_t{*i});
    else if (const auto* l = std::get_if<int64_t>(&value)) parameters.emplace_back(key, *l);
    else if (const auto* d = std::get_if<double>(&value)) parameters.emplace_back(key, *d);
    else if (const auto* s = std::get_if<std::string>(&value)) parameters.emplace_back(key, *s);
    else engine::Log::Error("Wrong parameter value type! Must be int, long, string or double");
  }
  // An event with no parameters, or whose values were all left out, is not logged to Firebase.
  if (!parameters.empty()) engine::Firebase::LogEvent(eventName, parameters);
}

}  // namespace Analytics
