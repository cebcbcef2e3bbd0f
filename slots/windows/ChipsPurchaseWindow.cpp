/*
 * Sells chip offers for crystals and reports the outcome to whoever opened the window. Init takes
 * the controller and two actions from the arguments, and OnAppear gives the offer buttons their
 * click handlers. A click goes through the ledger and on to PendingChipsPurchase, which answers
 * later through callbacks. An answer only sets fields: Update then writes the label, and closing
 * the window picks the action to call from _purchased.
 */
#include "slots/windows/ChipsPurchaseWindow.h"

#include <algorithm>
#include <climits>

#include "economy/numbers/Extensions.h"
#include "framework/configs/Formulas.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/engine/core/Log.h"
#include "platform/services/store/Store.h"
#include "slots/windows/ChipsPurchaseLedger.h"

namespace UI::Windows {

using GameCore::UI::WindowSystem::ArgAt;
using GameCore::UI::WindowSystem::WindowArgs;
using Tavrin::MiniGames::Slots::Slot5x3Controller;

void ChipsPurchaseWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager, const WindowArgs& args) {
  AnimatedWindow::Init(winManager, args);
  if (auto* controller = ArgAt<Slot5x3Controller*>(args, 0)) _controller = *controller;
  // The chips the player has, until a purchase reports the new balance.
  if (Slot5x3Controller* controller = _controller.get()) {
    // A negative balance is shown as 0. Setting the flag makes the first Update write the label.
    _chipsBalance = std::max(0, controller->Balance());
    _balanceUpdated = true;
  }
  if (auto* complete = ArgAt<engine::Action<>>(args, 1)) _completeCallback = *complete;
  if (auto* fail = ArgAt<engine::Action<>>(args, 2)) _failCallback = *fail;
  OnCloseWindow += engine::Bind<&ChipsPurchaseWindow::OnWindowClosed>(this);
}

void ChipsPurchaseWindow::OnAppear() {
  // A second appearance would add the handlers again, and one click would then call Purchase
  // twice.
  if (_wired) return;
  _wired = true;

  // Starting at INT_MAX lets the first price win. With prices 10, 50 and 100 the result is 10, so
  // a wallet holding 9 starts the default store purchase and one holding 10 does not.
  int cheapest = INT_MAX;
  for (size_t i = 0; i < items.size(); ++i) {
    ChipsPurchaseItem& item = items[i];
    cheapest = std::min(cheapest, item.price);
    if (GameCore::UI::IAPRequestButton* button = item.button.get()) {
      button->gemsAmount = item.price;
      engine::Action<> handler = engine::Action<>::Owned(this, [this, i] { Purchase(i); });
      _handlers.push_back(handler);
      button->onClick().AddListener(handler);
    }
  }
  Currency::Wallet* wallet = _wallet.Value();
  if (wallet && !items.empty() && wallet->GetCurrency(Currency::CurrencyType::C) < cheapest) StartDefaultPurchase();
}

void ChipsPurchaseWindow::StartDefaultPurchase() {
  Managers::Configs::ConfigManager* configs = _configManager.Value();
  const auto formulas = configs ? configs->TryGetConfig<Managers::Configs::Formulas>("Formulas") : nullptr;
  if (!formulas || !engine::Store::IsInitialized()) return;
  // The flag and the signal come before the store call, so both are in place however soon the
  // store responds.
  _storePurchaseStarted = true;
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(Signals::IapStartedSignal{});
  engine::Store::InitiatePurchase(formulas->iapDefaultPurchase);
}

// Begin is the last test in the condition, so an offer with a zero or negative price or amount
// takes no crystals.
void ChipsPurchaseWindow::Purchase(size_t index) {
  if (index >= items.size()) return;
  const ChipsPurchaseItem item = items[index];
  // One purchase at a time: the crystals are taken (and saved) before the chips are asked for.
  if (item.price <= 0 || item.amount <= 0 || !ChipsPurchaseLedger::Begin(item.price, item.amount)) return;
  // The callbacks can run after the window is gone, so they hold a Ref and test it instead of
  // capturing this.
  engine::Ref<ChipsPurchaseWindow> self = this;
  PendingChipsPurchase::Start(
      _controller.get(), item.amount,
      [self](int balance) {
        if (ChipsPurchaseWindow* window = self.get()) window->OnPurchaseAnswered(balance);
      },
      [self] {
        if (ChipsPurchaseWindow* window = self.get()) window->Close();
      });
}

// Reached only from PendingChipsPurchase::Succeed. A failed purchase leaves _purchased as it was
// and closes the window through the warning's close action.
void ChipsPurchaseWindow::OnPurchaseAnswered(int balance) {
  _chipsBalance = balance;
  _balanceUpdated = true;
  _purchased = true;
}

void ChipsPurchaseWindow::OpenShopWindow() {
  if (_wManager) _wManager->Open(GameCore::UI::WindowSystem::WindowsList::ShopWindow, WindowArgs{ShopTab});
}

void ChipsPurchaseWindow::Update() {
  AnimatedWindow::Update();
  if (!_balanceUpdated) return;
  _balanceUpdated = false;
  if (engine::ui::Text* label = chipsBalance.get()) label->SetText(Extensions::ToReadableString(_chipsBalance));
}

void ChipsPurchaseWindow::OnWindowClosed() {
  // Keeps the outcome to one callback even if the close event is raised again.
  if (_closedHandled) return;
  _closedHandled = true;
  OnCloseWindow -= engine::Bind<&ChipsPurchaseWindow::OnWindowClosed>(this);
  if (_purchased)
    _completeCallback.InvokeIfAlive();
  else
    _failCallback.InvokeIfAlive();
}

void ChipsPurchaseWindow::OnDestroy() {
  for (size_t i = 0; i < items.size() && i < _handlers.size(); ++i)
    if (GameCore::UI::IAPRequestButton* button = items[i].button.get()) button->onClick().RemoveListener(_handlers[i]);
  AnimatedWindow::OnDestroy();
}

}  // namespace UI::Windows
