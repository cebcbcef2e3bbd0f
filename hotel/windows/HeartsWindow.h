#pragma once
// The hearts' explanation ("HeartsInfoWindow"): the income bonus one heart
// gives ("+2%") and the bonus of all the hearts held.
#include <string>

#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/ui/window/AnimatedWindow.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows {

class HeartsWindow : public GameCore::UI::WindowSystem::AnimatedWindow {
 public:
  engine::Ref<engine::ui::Text> currentPercent;
  engine::Ref<engine::ui::Text> totalPercent;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;

  // The bonus of one heart in whole percent, halves to even.
  static int Percent(float multiplier);

 private:
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  std::string _currentPercentFormat = "+{0}%";
};

}  // namespace UI::Windows
