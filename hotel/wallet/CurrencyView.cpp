/*
 * Fills a label from the wallet once, then from the values the signals carry, without asking the
 * wallet again.
 */
#include "hotel/wallet/CurrencyView.h"

#include "economy/numbers/Extensions.h"
#include "framework/signals/catalogue/Signals.h"

namespace UI {

void CurrencyView::Start() {
  Currency::Wallet* wallet = _wallet.Value();
  if (engine::ui::Text* label = textField.get())
    label->SetText(wallet ? Extensions::ToReadableString(wallet->GetCurrency(currencyType)) : std::string());
  // Subscribes even when the wallet was missing and the label left blank, so a later signal can
  // still fill it.
  _subscriptions.Subscribe<Signals::WalletUpdatedSignal>(_signalSystem.Value(),
                                                        engine::Bind<&CurrencyView::OnWalletUpdated>(this));
}

void CurrencyView::OnDestroy() {
  _subscriptions.Clear();
}

void CurrencyView::OnWalletUpdated(const Signals::WalletUpdatedSignal& signal) {
  if (signal.CurrencyType != currencyType) return;
  if (engine::ui::Text* label = textField.get()) label->SetText(Extensions::ToReadableString(signal.CurrentValue));
}

}  // namespace UI
