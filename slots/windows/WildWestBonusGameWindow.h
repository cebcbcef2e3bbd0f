#pragma once
// "WildWestBonusGameWindow": the lose popup of the WildWest bonus game. Its
// continue takes the second-loss flag; its caption is the text of
// "UIMetaTexts/BULLET" with "+" and the shots a later continue adds (the
// optional argument [6], the game's configured value; 5 without it).
#include "slots/windows/BonusGameLoseWindow.h"

namespace UI::Windows::Slots {

class WildWestBonusGameWindow : public BonusGameLoseWindow {
 public:
  static constexpr const char* AddBulletsKey = "UIMetaTexts/BULLET";
  static constexpr int AddShots = 5;

  engine::Ref<engine::ui::Text> continueText;

 protected:
  void ReadContinue(const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void InvokeContinue() override;
  void OnInit(const GameCore::UI::WindowSystem::WindowArgs& args) override;

 private:
  engine::Action<bool> _continueCallback;
};

}  // namespace UI::Windows::Slots
