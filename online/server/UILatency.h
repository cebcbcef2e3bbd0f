#pragma once
// The latency meter: twice a second it sends "ping" to the game server and
// shows the time since the latest ping when a reply arrives, as milliseconds
// and as a colour between good and bad.
#include <utility>
#include <vector>

#include "framework/server/BaseDTO.h"
#include "framework/server/IServerCommunication.h"
#include "framework/ui/CanvasBehaviour.h"
#include "platform/engine/async/Routine.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/time/DateTime.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace GameServer {

class UILatency : public GameCore::UI::CanvasBehaviour {
 public:
  static constexpr float StartDelaySeconds = 2.0f;
  static constexpr float PingIntervalSeconds = 0.5f;

  // Colours by position 0 (good) to 1 (bad), blended between keys; the
  // position is clamped to 0..1.
  struct ColorGradient {
    std::vector<std::pair<float, engine::Color>> keys;
    engine::Color Evaluate(float position) const;
  };

  ColorGradient latencyColor{{{0.0f, engine::Color(0, 1, 0)}, {1.0f, engine::Color(1, 0, 0)}}};
  int goodLatency = 100;
  int badLatency = 300;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Text> label;

  void PingCallBack(const StringDTO& reply);
  float GetBias(int timeSpanMilliseconds) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Meter();

  IServerCommunication* _serverCommunication = nullptr;
  engine::DateTime _timeBefore;
  engine::DateTime _timeAfter;
};

}  // namespace GameServer
