/*
 * Measures the round trip of a repeated "ping" and shows it as a number and a colour. Start
 * launches the Meter coroutine, which finds the messenger, registers PingCallBack and then stamps
 * the time before each send. The callback subtracts that shared stamp from the current time and
 * passes the result through GetBias and the gradient. OnDestroy takes the handler off again.
 */
#include "online/server/UILatency.h"

#include <algorithm>
#include <cmath>

#include "framework/registry/ManagersHolder.h"
#include "framework/server/IServer.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Clock.h"

namespace GameServer {

// Keys must be in ascending order of position, since the first key at or above the position ends
// the search. With the default green and red keys, position 0.25 gives red 0.25 and green 0.75. No
// keys at all gives white.
engine::Color UILatency::ColorGradient::Evaluate(float position) const {
  if (keys.empty()) return engine::Color::white();
  const float t = std::clamp(position, 0.0f, 1.0f);
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    const auto& [t1, c1] = keys[i];
    if (t <= t1) {
      const auto& [t0, c0] = keys[i - 1];
      const float f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
      return engine::Color(c0.r + (c1.r - c0.r) * f, c0.g + (c1.g - c0.g) * f, c0.b + (c1.b - c0.b) * f,
                           c0.a + (c1.a - c0.a) * f);
    }
  }
  return keys.back().second;
}

// Linear and not clamped: with 100 and 300 as limits, 150 ms gives 0.25 and 400 ms gives 1.5,
// which Evaluate then cuts to 1. The two limits must differ.
float UILatency::GetBias(int timeSpanMilliseconds) const {
  return static_cast<float>(timeSpanMilliseconds - goodLatency) / static_cast<float>(badLatency - goodLatency);
}

void UILatency::Start() { StartCoroutine(Meter()); }

engine::Routine UILatency::Meter() {
  co_await engine::WaitForSeconds(StartDelaySeconds);
  image = gameObject()->GetComponent<engine::ui::Image>();
  IServer* server = nullptr;
  if (!GameCore::ManagersHolder::TryGetManager(server)) co_return;
  _serverCommunication = server->ServerCommunication();
  if (!_serverCommunication) co_return;
  _serverCommunication->AddListener<StringDTO>("ping", engine::Bind<&UILatency::PingCallBack>(this));
  for (;;) {
    // Disabling the component ends the loop; it is not a pause.
    if (!enabled()) co_return;
    _timeBefore = engine::Clock::Now();
    _serverCommunication->SendRequest("ping", NullDTO::Default());
    co_await engine::WaitForSeconds(PingIntervalSeconds);
  }
}

void UILatency::PingCallBack(const StringDTO&) {
  _timeAfter = engine::Clock::Now();
  const int roundTrip = static_cast<int>(std::floor((_timeAfter - _timeBefore).TotalMilliseconds()));
  if (auto* i = image.get()) i->SetColor(latencyColor.Evaluate(GetBias(roundTrip)));
  if (auto* l = label.get()) l->SetText(std::to_string(roundTrip));
}

void UILatency::OnDestroy() {
  // The handler does not outlive the meter (it is also bound to the meter's life).
  IServer* server = nullptr;
  // The messenger is not owned and may already be gone, so the stored pointer is only compared,
  // and used only if the server still returns the same one.
  if (_serverCommunication && GameCore::ManagersHolder::TryGetManager(server) &&
      server->ServerCommunication() == _serverCommunication)
    _serverCommunication->RemoveListener<StringDTO>("ping", engine::Bind<&UILatency::PingCallBack>(this));
  _serverCommunication = nullptr;
}

}  // namespace GameServer
