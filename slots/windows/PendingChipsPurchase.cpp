/*
 * Carries one purchase already opened in the ledger to a single outcome. Start attaches the
 * component to the controller's object, and Begin subscribes to the match, starts the timer and
 * sends the request at once or at the next join. An answer, a timeout before sending or a later
 * join leads to Succeed or Fail, and both go through Finish. The ledger is updated before either
 * is called, and _pending makes events that come afterwards do nothing.
 */
#include "slots/windows/PendingChipsPurchase.h"

#include "framework/registry/GameManagerReference.h"
#include "framework/ui/window/IWindowManager.h"
#include "framework/ui/window/WindowsList.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/tween/Tweens.h"
#include "slots/windows/ChipsPurchaseLedger.h"

namespace UI::Windows {

using Tavrin::MiniGames::Slots::Slot5x3Controller;

PendingChipsPurchase* PendingChipsPurchase::Start(Slot5x3Controller* controller, int amount,
                                                  std::function<void(int)> onBalance,
                                                  engine::Action<> onWarningClosed) {
  // Begin must already have succeeded in the ledger, since this path refunds it. The caller then
  // gets the warning and null, and onBalance is not called.
  if (!controller || !controller->MatchMaking()) {
    engine::Log::Warning("[ChipsPurchaseWindow] No slot match: the purchase is refunded");
    ChipsPurchaseLedger::Refund();
    OpenWarning(onWarningClosed);
    return nullptr;
  }
  auto* purchase = controller->gameObject()->AddComponent<PendingChipsPurchase>();
  // The fields are filled before Begin, which uses _controller and may send the request
  // immediately.
  purchase->_controller = controller;
  purchase->_onBalance = std::move(onBalance);
  purchase->_onWarningClosed = std::move(onWarningClosed);
  purchase->Begin(amount);
  return purchase;
}

void PendingChipsPurchase::Begin(int amount) {
  _amount = amount;
  _pending = true;
  Slot5x3Controller* controller = _controller.get();
  // Subscribing before Send means an answer raised while AddBalance is still running is not
  // missed.
  controller->OnPurchaseAnswered += engine::Bind<&PendingChipsPurchase::OnAnswered>(this);
  controller->OnReconnected += engine::Bind<&PendingChipsPurchase::OnJoined>(this);
  _timeOut = engine::Tweens::DelayedCall(TimeOut, engine::Bind<&PendingChipsPurchase::OnTimeOut>(this), false);
  // Sent into a match the server has confirmed; otherwise at the next join.
  if (controller->IsMatchJoined()) Send();
}

void PendingChipsPurchase::Send() {
  Slot5x3Controller* controller = _controller.get();
  if (!controller || _sent) return;
  // Set before AddBalance because OnAnswered ignores answers while _sent is false. It also keeps a
  // later join from asking for the chips twice.
  _sent = true;
  // The ledger gets the balance from before the request, so this must stay ahead of AddBalance.
  ChipsPurchaseLedger::Sending(controller->Balance());
  controller->AddBalance(_amount);
}

void PendingChipsPurchase::OnJoined() {
  if (!_pending) return;
  Slot5x3Controller* controller = _controller.get();
  if (!controller) return;
  if (!_sent) {
    Send();
    return;
  }
  // The join follows whatever was sent before it: an answer still awaited
  // is of the new match; otherwise the answer was lost with the old one.
  if (controller->IsPurchaseAwaited()) return;
  // No answer is left to wait for, so the ledger decides from the joined balance: true reports
  // that balance to the window, false ends with the warning.
  if (ChipsPurchaseLedger::SettleByBalance(controller->Balance()))
    Succeed(controller->Balance());
  else
    Fail();
}

void PendingChipsPurchase::OnAnswered(bool credited, int balance) {
  // An answer that arrives before this purchase has sent its request cannot be its own.
  if (!_pending || !_sent) return;
  if (credited) {
    ChipsPurchaseLedger::Credited();
    Succeed(balance);
  } else {
    ChipsPurchaseLedger::Refund();
    Fail();
  }
}

void PendingChipsPurchase::OnTimeOut() {
  // The delayed call has already fired, so its handle is dropped and Finish has nothing to kill.
  _timeOut = {};
  if (!_pending) return;
  if (!_sent) {
    // Nothing went out: the crystals come back.
    engine::Log::Warning("[ChipsPurchaseWindow] The slot match was not joined in time: the purchase is refunded");
    ChipsPurchaseLedger::Refund();
    Fail();
    return;
  }
  // The answer may still come: the purchase stays open.
  engine::Log::Warning("[ChipsPurchaseWindow] No answer to the chips purchase yet: it stays open");
  ShowWarning();
}

void PendingChipsPurchase::Succeed(int balance) {
  if (!_pending) return;
  Finish();
  if (_onBalance) _onBalance(balance);
}

void PendingChipsPurchase::Fail() {
  if (!_pending) return;
  Finish();
  ShowWarning();
}

void PendingChipsPurchase::ShowWarning() {
  // A purchase can time out and be refused later. The timeout has then shown the warning, and Fail
  // does not open a second one.
  if (_warned) return;
  _warned = true;
  OpenWarning(_onWarningClosed);
}

void PendingChipsPurchase::OpenWarning(const engine::Action<>& onClosed) {
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> windows;
  if (auto* manager = windows.Value())
    manager->Open(GameCore::UI::WindowSystem::WindowsList::WarningPopup,
                  GameCore::UI::WindowSystem::WindowArgs{engine::LocalizationManager::GetTranslation(WarningKey),
                                                         engine::LocalizationManager::GetTranslation(ConnectionLostKey),
                                                         onClosed});
}

// Clearing _pending comes first, so the OnDestroy that follows does not release a purchase that is
// already settled.
void PendingChipsPurchase::Finish() {
  _pending = false;
  if (Slot5x3Controller* controller = _controller.get()) {
    controller->OnPurchaseAnswered -= engine::Bind<&PendingChipsPurchase::OnAnswered>(this);
    controller->OnReconnected -= engine::Bind<&PendingChipsPurchase::OnJoined>(this);
  }
  if (_timeOut) _timeOut.Kill();
  _timeOut = {};
  engine::Object::Destroy(this);
}

void PendingChipsPurchase::OnDestroy() {
  // A timer left running would call into a destroyed component.
  if (_timeOut) _timeOut.Kill();
  // The scene ends first: the next join settles the purchase.
  if (_pending) {
    _pending = false;
    ChipsPurchaseLedger::Release(false);
  }
}

}  // namespace UI::Windows
