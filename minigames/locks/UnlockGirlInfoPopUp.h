#pragma once
// The popup that sells a locked girl card ("UnlockGirlInfoPopUp"): the message
// box's title and text, then [2] the price (int) shown on the unlock button's
// label (a format holding "{0}") and [3] the unlock action. The unlock button
// is a crystal gate: its click reaches the listener only when the crystals
// cover the price; the listener opens the card (the action), takes the price
// and closes the popup, once.
#include "framework/registry/GameManagerReference.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "framework/ui/windows/WarningPopUp.h"
#include "platform/engine/core/Delegate.h"
#include "platform/ui/graphics/Text.h"

namespace Currency {
class Wallet;
}

namespace UI::Windows::QuizGame {

class UnlockGirlInfoPopUp : public GameCore::UI::WindowSystem::WarningPopUp {
 public:
  engine::Ref<GameCore::UI::IAPRequestButton> unlockButton;
  engine::Ref<engine::ui::Text> unlockButtonText;

  void Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
            const GameCore::UI::WindowSystem::WindowArgs& args) override;
  // The animated close, then the unlock button's run-time listeners go.
  void Close() override;

 private:
  void RemoveListeners();

  engine::Action<> _onUnlockClick;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
};

}  // namespace UI::Windows::QuizGame
