/*
 * Keeps the last amount read from the wallet in _amount and shows it. The first read finishes
 * before the view subscribes; after that, a matching signal starts a new read.
 */
#include "hotel/wallet/RemoteCurrencyView.h"

#include "economy/numbers/Extensions.h"
#include "framework/signals/catalogue/FrameworkSignals.h"

namespace UI {

void RemoteCurrencyView::Start() { StartRoutine(); }

engine::Task<> RemoteCurrencyView::StartRoutine() {
  co_await UpdateCurrency();
  // A task of a destroyed view ends at its wait: no subscription is made then.
  _subscriptions.Subscribe<Currency::RemoteCurrencyUpdatedSignal>(
      _signalSystem.Value(), engine::Bind<&RemoteCurrencyView::OnRemoteCurrencyUpdated>(this));
}

void RemoteCurrencyView::OnDestroy() {
  _subscriptions.Clear();
}

engine::Task<> RemoteCurrencyView::UpdateCurrency() {
  Currency::Wallet* wallet = _wallet.Value();
  // Without a wallet, _amount and the label stay as they were.
  if (!wallet) co_return;
  _amount = co_await wallet->GetRemoteCurrency(currencyType);
  UpdateLabel();
}

void RemoteCurrencyView::UpdateLabel() {
  if (engine::ui::Text* label = textField.get()) label->SetText(Extensions::ToReadableString(bignum::BigInteger(_amount)));
}

void RemoteCurrencyView::SetCurrency(int value) {
  // Shows the given amount without asking the wallet; the next finished read replaces it.
  _amount = value;
  UpdateLabel();
}

void RemoteCurrencyView::OnRemoteCurrencyUpdated(const Currency::RemoteCurrencyUpdatedSignal& signal) {
  // Starts the read without waiting for it, so the label changes only when the read finishes.
  if (signal.CurrencyType == currencyType) UpdateCurrency();
}

}  // namespace UI
