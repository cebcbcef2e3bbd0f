/*
 * Reports once that a wallet balance is at or above an amount. Initialize checks the balance first
 * and subscribes only if it is still short; each wallet update then repeats the check.
 */
#include "hotel/tutorial/events/TutorialCurrencyReachedEvent.h"

#include "economy/currency/Wallet.h"
#include "framework/signals/catalogue/Signals.h"

namespace Tutorial {

TutorialCurrencyReachedEvent::TutorialCurrencyReachedEvent(std::string name, bignum::BigInteger amount,
                                                           Currency::CurrencyType currencyType)
    : TutorialEvent(std::move(name)), _amount(std::move(amount)), _currencyType(currencyType) {}

TutorialCurrencyReachedEvent::~TutorialCurrencyReachedEvent() {
  StopListening<Signals::WalletUpdatedSignal, &TutorialCurrencyReachedEvent::OnWalletUpdated>(this, _subscribed);
}

bool TutorialCurrencyReachedEvent::Reached() const {
  const Currency::Wallet* wallet = _wallet.Value();
  // A missing wallet counts as not reached. The bound is inclusive: a balance of 100 meets an
  // amount of 100.
  return wallet && wallet->GetCurrency(_currencyType) >= _amount;
}

void TutorialCurrencyReachedEvent::Initialize() {
  if (Reached()) {
    if (OnFired) OnFired(this);
    return;
  }
  Listen<Signals::WalletUpdatedSignal, &TutorialCurrencyReachedEvent::OnWalletUpdated>(this, _subscribed);
}

void TutorialCurrencyReachedEvent::OnWalletUpdated(const Signals::WalletUpdatedSignal&) {
  if (!Reached()) return;
  // Unsubscribes before firing, so a handler that changes the wallet cannot cause a second report.
  StopListening<Signals::WalletUpdatedSignal, &TutorialCurrencyReachedEvent::OnWalletUpdated>(this, _subscribed);
  if (OnFired) OnFired(this);
}

}  // namespace Tutorial
