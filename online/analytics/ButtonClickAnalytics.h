#pragma once
// Reports the clicks of the button on its own object to the game server's
// metrics as "buttonClickEvent" with the button's name.
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "online/analytics/AnalyticsManager.h"
#include "platform/engine/objects/Behaviour.h"

namespace Analytics {

class ButtonClickAnalytics : public engine::Behaviour {
 public:
  std::string btnName;

  void SendEvent();

 protected:
  void Start() override;

 private:
  GameCore::GameManagerReference<AnalyticsManager> _analyticsManager;
};

}  // namespace Analytics
