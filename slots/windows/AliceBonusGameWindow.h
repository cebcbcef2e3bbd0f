#pragma once
// "AliceBonusGameWindow": the lose popup of the Alice bonus game. Its title
// reads "UIMetaTexts/YOU_FAIL" on the game's first loss and
// "UIMetaTexts/FAIL_AGAIN" on later ones; its continue takes no argument.
#include "slots/windows/BonusGameLoseWindow.h"

namespace UI::Windows::Slots {

class AliceBonusGameWindow : public BonusGameLoseWindow {
 public:
  static constexpr const char* FailKey = "UIMetaTexts/YOU_FAIL";
  static constexpr const char* FailAgainKey = "UIMetaTexts/FAIL_AGAIN";

  engine::Ref<engine::ui::Text> title;

 protected:
  void ReadContinue(const GameCore::UI::WindowSystem::WindowArgs& args) override;
  void InvokeContinue() override;
  void OnInit(const GameCore::UI::WindowSystem::WindowArgs& args) override;

 private:
  engine::Action<> _continueCallback;
};

}  // namespace UI::Windows::Slots
