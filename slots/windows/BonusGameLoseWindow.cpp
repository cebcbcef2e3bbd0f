/*
 * Fills the popup from positional arguments and turns the player's choice into one call of a
 * stored action, followed by Close. The choices that end the popup share the _answered flag, so a
 * second press has no effect. Derived windows supply the continue action through ReadContinue and
 * InvokeContinue. A slot error sets the same flag and closes.
 */
#include "slots/windows/BonusGameLoseWindow.h"

#include <string>

#include "framework/ui/window/WindowsList.h"
#include "slots/model/SlotSignals.h"

namespace UI::Windows::Slots {

using GameCore::UI::WindowSystem::ArgAt;
using GameCore::UI::WindowSystem::WindowArgs;

void BonusGameLoseWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager, const WindowArgs& args) {
  AnimatedWindow::Init(winManager, args);
  // Each position is optional: a missing one leaves its field and widgets as they were.
  if (const int* win = ArgAt<int>(args, 0))
    if (engine::ui::Text* text = winText.get()) text->SetText("$" + std::to_string(*win));
  if (const int* price = ArgAt<int>(args, 1)) {
    _continuePrice = *price;
    if (GameCore::UI::IAPRequestButton* button = continueButton.get()) button->gemsAmount = *price;
    if (engine::ui::Text* text = continuePriceText.get()) text->SetText(std::to_string(*price));
  }
  if (const bool* second = ArgAt<bool>(args, 2)) {
    _secondLose = *second;
    if (engine::GameObject* first = firstLoseButtons.get()) first->SetActive(!*second);
    if (engine::GameObject* later = secondLoseButtons.get()) later->SetActive(*second);
  }
  ReadContinue(args);
  if (const auto* lose = ArgAt<engine::Action<>>(args, 4)) _loseCallback = *lose;
  if (const auto* take = ArgAt<engine::Action<>>(args, 5)) _takeCallback = *take;
  // Runs after the common fields and actions are set, so a derived window can rely on them.
  OnInit(args);
  // A repeated Init must not subscribe a second time.
  if (_subscriptions.Empty())
    _subscriptions.Subscribe<Tavrin::MiniGames::Slots::SlotErrorSignal>(
        _signalSystem.Value(), engine::Action<>(engine::Bind<&BonusGameLoseWindow::OnSlotError>(this)));
}

// True for the first caller only; the flag is not reset here.
bool BonusGameLoseWindow::Answer() {
  if (_answered) return false;
  _answered = true;
  return true;
}

void BonusGameLoseWindow::TakeAndExit() {
  if (!Answer()) return;
  _takeCallback.InvokeIfAlive();
  Close();
}

void BonusGameLoseWindow::LastChance() {
  if (!Answer()) return;
  InvokeContinue();
  Close();
}

void BonusGameLoseWindow::Continue() {
  if (!Answer()) return;
  Currency::Wallet* wallet = _wallet.Value();
  // A balance equal to the price is enough: 5 crystals pay a price of 5. With too few, or with no
  // wallet, the choice counts as a loss.
  if (wallet && wallet->GetCurrency(Currency::CurrencyType::C) >= _continuePrice) {
    wallet->Decrease(_continuePrice, Currency::CurrencyType::C);
    InvokeContinue();
  } else {
    _loseCallback.InvokeIfAlive();
  }
  Close();
}

// Does not go through Answer, so the popup stays open and the player can still choose after
// visiting the shop.
void BonusGameLoseWindow::OpenShopWindow() {
  if (_wManager) _wManager->Open(GameCore::UI::WindowSystem::WindowsList::ShopWindow, WindowArgs{ShopTab});
}

void BonusGameLoseWindow::Exit() {
  if (!Answer()) return;
  _loseCallback.InvokeIfAlive();
  Close();
}

void BonusGameLoseWindow::OnSlotError() {
  _answered = true;
  Close();
}

// Unsubscribing first keeps a slot error from reaching a window that is already closing.
void BonusGameLoseWindow::Close() {
  _subscriptions.Clear();
  AnimatedWindow::Close();
}

void BonusGameLoseWindow::OnDestroy() { _subscriptions.Clear(); }

}  // namespace UI::Windows::Slots
