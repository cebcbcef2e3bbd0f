/*
 * Shows the chips balance: Start and each update signal run UpdateCurrency, which awaits the
 * wallet and passes the result to SetCurrency.
 */
#include "slots/lobby/LobbyChipsView.h"

#include "economy/numbers/Extensions.h"
#include "framework/signals/catalogue/FrameworkSignals.h"

namespace UI::Windows {

void LobbyChipsView::Start() {
  if (_subscriptions.Empty())
    _subscriptions.Subscribe<Currency::RemoteCurrencyUpdatedSignal>(
        _signalSystem.Value(), engine::Action<>(engine::Bind<&LobbyChipsView::OnUpdated>(this)));
  UpdateCurrency();
}

void LobbyChipsView::OnDestroy() {
  _subscriptions.Clear();
}

void LobbyChipsView::OnUpdated() { UpdateCurrency(); }

void LobbyChipsView::SetCurrency(int amount) {
  // Kept even without a label, since callers add to GetCurrency to show a gain early.
  _amount = amount;
  if (engine::ui::Text* text = label.get()) text->SetText(Extensions::ToReadableString(amount));
}

engine::Task<> LobbyChipsView::UpdateCurrency() {
  Currency::Wallet* wallet = _wallet.Value();
  // Without a wallet the label shows 0.
  const int amount = wallet ? co_await wallet->GetRemoteCurrency(Currency::RemoteCurrencyType::D) : 0;
  SetCurrency(amount);
}

}  // namespace UI::Windows
