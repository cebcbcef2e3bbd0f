#include "hotel/wallet/CurrencyView.h"

#include "economy/numbers/Extensions.h"
#include "framework/signals/catalogue/Signals.h"

namespace UI {

void CurrencyView::Start() {
  Currency::Wallet* wallet = _wallet.Value();
  if (engine::ui::Text* label = textField.get())
    label->SetText(wallet ? Extensions::ToReadableString(wallet->GetCurrency(currencyType)) : std::string());
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    bus->Subscribe<Signals::WalletUpdatedSignal>(engine::Bind<&CurrencyView::OnWalletUpdated>(this));
    _subscribedTo = bus;
  }
}

void CurrencyView::OnDestroy() {
  if (_subscribedTo && _subscribedTo == _signalSystem.Value())
    _subscribedTo->Unsubscribe<Signals::WalletUpdatedSignal>(engine::Bind<&CurrencyView::OnWalletUpdated>(this));
  _subscribedTo = nullptr;
}

void CurrencyView::OnWalletUpdated(const Signals::WalletUpdatedSignal& signal) {
  if (signal.CurrencyType != currencyType) return;
  if (engine::ui::Text* label = textField.get()) label->SetText(Extensions::ToReadableString(signal.CurrentValue));
}

}  // namespace UI
