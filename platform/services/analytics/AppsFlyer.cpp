/*
 * Keeps an in-memory record of attribution calls in one state object that a reset hook replaces
 * with a fresh one. InitSDK must come before StartSDK, and StartSDK before SendEvent, for an event
 * to be stored; an early start or event is ignored and not replayed later.
 */
#include "platform/services/analytics/AppsFlyer.h"

#include "platform/engine/loop/Engine.h"

namespace engine {
namespace {

struct AppsFlyerState {
  bool initialized = false;
  bool started = false;
  std::string devKey;
  std::string appId;
  std::string customerUserId;
  std::vector<AppsFlyer::Event> events;
};

AppsFlyerState& S() {
  static AppsFlyerState state;
  static const bool hooked = [] {
    Engine::AddResetHook([] { state = AppsFlyerState(); });
    return true;
  }();
  (void)hooked;
  return state;
}

}  // namespace

// Calling it again replaces the key and app id but leaves the started flag and stored events
// alone.
void AppsFlyer::InitSDK(const std::string& devKey, const std::string& appId) {
  S().initialized = true;
  S().devKey = devKey;
  S().appId = appId;
}

void AppsFlyer::StartSDK() {
  if (S().initialized) S().started = true;
}

void AppsFlyer::SendEvent(const std::string& eventName, const Values& eventValues) {
  if (!S().started) return;
  S().events.push_back(Event{eventName, eventValues});
}

void AppsFlyer::SetCustomerUserId(const std::string& id) { S().customerUserId = id; }

bool AppsFlyer::isInitialized() { return S().initialized; }
bool AppsFlyer::isStarted() { return S().started; }
const std::string& AppsFlyer::devKey() { return S().devKey; }
const std::string& AppsFlyer::appId() { return S().appId; }
const std::string& AppsFlyer::customerUserId() { return S().customerUserId; }
const std::vector<AppsFlyer::Event>& AppsFlyer::events() { return S().events; }
void AppsFlyer::ClearEvents() { S().events.clear(); }

}  // namespace engine
