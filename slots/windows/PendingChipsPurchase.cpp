#include "slots/windows/PendingChipsPurchase.h"

#include <string>

#include "framework/ui/window/WindowsList.h"
#include "platform/engine/core/Log.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/tween/Tweens.h"

namespace UI::Windows {

namespace {
int& Pending() {
  static int count = 0;
  return count;
}
}  // namespace

int PendingChipsPurchase::PendingCount() { return Pending(); }

std::shared_ptr<PendingChipsPurchase> PendingChipsPurchase::Start(
    Tavrin::MiniGames::Slots::Slot5x3Controller* controller, int price, int amount, std::function<void(int)> onBalance,
    engine::Action<> onWarningClosed) {
  auto purchase = std::make_shared<PendingChipsPurchase>();
  purchase->_price = price;
  purchase->onBalance = std::move(onBalance);
  purchase->onWarningClosed = std::move(onWarningClosed);
  purchase->Begin(controller, amount);
  return purchase;
}

void PendingChipsPurchase::Begin(Tavrin::MiniGames::Slots::Slot5x3Controller* controller, int amount) {
  _pending = true;
  ++Pending();
  _self = shared_from_this();
  // Without a match the message would go nowhere: fail at once.
  if (!controller || !controller->MatchMaking()) {
    engine::Log::Warning("[ChipsPurchaseWindow] No slot match: the purchase is refunded");
    Fail();
    return;
  }
  _controller = controller;
  std::weak_ptr<PendingChipsPurchase> weak = _self;
  _balanceHandler = [weak](int balance) {
    if (auto self = weak.lock()) self->Succeed(balance);
  };
  _errorHandler = [weak](int) {
    if (auto self = weak.lock()) self->Fail();
  };
  controller->OnBalanceChanged += _balanceHandler;
  controller->OnError += _errorHandler;
  _timeOut = engine::Tweens::DelayedCall(TimeOut, [weak] {
    if (auto self = weak.lock(); self && self->_pending) {
      engine::Log::Warning("[ChipsPurchaseWindow] No answer to the chips purchase: refunded");
      self->Fail();
    }
  }, false);
  controller->AddBalance(amount);
}

void PendingChipsPurchase::Finish() {
  if (auto* controller = _controller.get()) {
    controller->OnBalanceChanged -= _balanceHandler;
    controller->OnError -= _errorHandler;
  }
  if (_timeOut) _timeOut.Kill();
  _pending = false;
  --Pending();
}

void PendingChipsPurchase::Succeed(int balance) {
  if (!_pending) return;
  auto keep = _self;
  Finish();
  if (onBalance) onBalance(balance);
  _self.reset();
}

void PendingChipsPurchase::Fail() {
  if (!_pending) return;
  auto keep = _self;
  Finish();
  if (Currency::Wallet* wallet = _wallet.Value()) wallet->Increase(_price, Currency::CurrencyType::C);
  if (auto* windows = _windowsManager.Value())
    windows->Open(GameCore::UI::WindowSystem::WindowsList::WarningPopup,
                  GameCore::UI::WindowSystem::WindowArgs{engine::LocalizationManager::GetTranslation(WarningKey),
                                                         engine::LocalizationManager::GetTranslation(ConnectionLostKey),
                                                         onWarningClosed});
  if (auto* save = _saveSystem.Value()) save->Save();
  _self.reset();
}

}  // namespace UI::Windows
