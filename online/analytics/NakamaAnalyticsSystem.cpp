/*
 * Turns events into saveMetrics commands for the game server. Initialize looks up the server and
 * keeps its messenger; CustomEvent then builds a JSON object from the parameters, wraps its text
 * in a MetricData and sends it. Purchases become ordinary custom events and take the same path.
 */
#include "online/analytics/NakamaAnalyticsSystem.h"

#include <cctype>

#include "framework/registry/ManagersHolder.h"
#include "framework/server/IServer.h"
#include "online/analytics/MetricData.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/serial/json/JsonValue.h"

namespace Analytics {

NakamaAnalyticsSystem::NakamaAnalyticsSystem()
    : _platforms{{"Android", "android"},
                 {"IPhonePlayer", "ios"},
                 {"WindowsEditor", "editor"},
                 {"LinuxEditor", "editor"},
                 {"OSXEditor", "editor"}} {}

void NakamaAnalyticsSystem::Initialize() {
  engine::Log::Info("[NakamaAnalyticsSystem] Initialize!");
  name = AnalyticSystemName::Custom;
  GameServer::IServer* server = nullptr;
  if (GameCore::ManagersHolder::TryGetManager<GameServer::IServer>(server, GameCore::GetManagerFilter::AnyAssignable) &&
      server) {
    _serverCommunication = server->ServerCommunication();
    // The messenger is a raw pointer that does not keep the server alive, so the owner is watched
    // through a weak pointer. A server without an owner is not tracked.
    if (auto owner = GameCore::ManagersHolder::Owner(server)) {
      _serverOwner = owner;
      _ownerTracked = true;
    }
  } else {
    engine::Log::Info("[NakamaAnalyticsSystem] Unable to get IServer");
  }
}

// Null when no server was found at Initialize or its tracked owner has gone, so callers must check
// before each use.
GameServer::IServerCommunication* NakamaAnalyticsSystem::Messenger() const {
  if (_ownerTracked && _serverOwner.expired()) return nullptr;
  return _serverCommunication;
}

std::string NakamaAnalyticsSystem::PlatformName() const {
  const std::string& platform = engine::Application::platformName();
  // "OSXEditor" gives "editor"; a name outside the table, such as "WebGLPlayer", gives
  // "webglplayer".
  auto found = _platforms.find(platform);
  if (found != _platforms.end()) return found->second;
  std::string lower = platform;
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

void NakamaAnalyticsSystem::CustomEvent(const std::string& eventName, const EventParams& eventParams) {
  GameServer::IServerCommunication* messenger = Messenger();
  if (!messenger) return;
  serial::JsonValue data = serial::JsonValue::MakeObject();
  for (const auto& [key, value] : eventParams) data.Set(key, EventParams::Text(value));
  data.Set("platform", PlatformName());
  MetricData metric;
  metric.eventName = eventName;
  metric.jsonData = data.Dump();
  messenger->SendRequest(SaveMetricsCommand, metric);
}

void NakamaAnalyticsSystem::PurchaseEvent(const std::string& transactionId, float inAppPrice,
                                          const std::string& inAppName, const std::string& inAppCurrencyISOCode) {
  EventParams params;
  params.Add("transactionId", transactionId);
  params.Add("inAppName", inAppName);
  // Held as a float, and written as text by CustomEvent like the other values.
  params.Add("inAppPrice", inAppPrice);
  params.Add("inAppCurrencyISOCode", inAppCurrencyISOCode);
  CustomEvent("purchaseEvent", params);
}

void NakamaAnalyticsSystem::EndSessionEvent() { engine::Log::Info("[NakamaAnalyticsSystem] EndSessionEvent!"); }

}  // namespace Analytics
