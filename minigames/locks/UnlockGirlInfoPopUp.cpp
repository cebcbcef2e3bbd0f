/*
 * Sells one unlock through a button that carries the price. Init fills in the price and hooks a
 * listener to the button; a click runs the unlock action, takes the price from the wallet and
 * closes the popup. The listener is kept in _onUnlockClick, so that RemoveListeners can detach it
 * from either the click or Close.
 */
#include "minigames/locks/UnlockGirlInfoPopUp.h"

#include "economy/currency/Wallet.h"
#include "platform/engine/core/StringFormat.h"

namespace UI::Windows::QuizGame {

void UnlockGirlInfoPopUp::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                               const GameCore::UI::WindowSystem::WindowArgs& args) {
  WarningPopUp::Init(winManager, args);
  GameCore::UI::IAPRequestButton* button = unlockButton.get();
  if (args.size() > 2)
    if (const int* price = GameCore::UI::WindowSystem::ArgAt<int>(args, 2)) {
      if (button) button->gemsAmount = bignum::BigInteger(*price);
      // The label's own text is the format, so it must still hold its placeholder: "Open {0}" with
      // a price of 50 becomes "Open 50".
      if (engine::ui::Text* label = unlockButtonText.get()) label->SetText(engine::Format(label->text(), *price));
    }
  if (args.size() < 4 || !button) return;
  const auto* unlock = GameCore::UI::WindowSystem::ArgAt<engine::Action<>>(args, 3);
  if (!unlock || !*unlock) return;
  // Copied because the pointer leads into args, while the click comes after Init has returned.
  engine::Action<> action = *unlock;
  _onUnlockClick = engine::Action<>::Owned(this, [this, action] {
    // Once: the listener goes with the first close.
    RemoveListeners();
    // When the card's window is gone nothing is opened, so nothing is charged.
    if (action.IsTargetAlive()) {
      action();
      if (Currency::Wallet* wallet = _wallet.Value())
        if (const GameCore::UI::IAPRequestButton* gate = unlockButton.get())
          wallet->Decrease(gate->gemsAmount, Currency::CurrencyType::C);
    }
    Close();
  });
  button->onClick().AddListener(_onUnlockClick);
}

void UnlockGirlInfoPopUp::RemoveListeners() {
  if (!_onUnlockClick) return;
  if (GameCore::UI::IAPRequestButton* button = unlockButton.get()) button->onClick().RemoveListener(_onUnlockClick);
  // Emptying the field makes the second call harmless: the click removes the listener, then Close
  // comes here again and returns at the first test.
  _onUnlockClick = nullptr;
}

void UnlockGirlInfoPopUp::Close() {
  AnimatedWindow::Close();
  RemoveListeners();
}

}  // namespace UI::Windows::QuizGame
