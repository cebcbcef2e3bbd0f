/*
 * A click goes either to the base Button or to RequestPurchase, which needs both the Formulas
 * config and an initialized store.
 */
#include "framework/ui/buttons/IAPRequestButton.h"

#include "framework/configs/Formulas.h"
#include "framework/signals/catalogue/Signals.h"
#include "platform/engine/core/Log.h"
#include "platform/services/store/Store.h"

namespace GameCore::UI {

void IAPRequestButton::OnPointerClick(engine::ui::PointerEventData& eventData) {
  if (!IsInteractable()) return;
  if (enableCheck) {
    Currency::IWallet* wallet = _wallet.Value();
    // Without a wallet the balance counts as zero. A balance equal to the price is enough: 50
    // crystals against a price of 50 make an ordinary click.
    const bignum::BigInteger crystals = wallet ? wallet->GetCurrency(Currency::CurrencyType::C) : bignum::BigInteger();
    if (crystals < gemsAmount) {
      RequestPurchase();
      return;
    }
  }
  Button::OnPointerClick(eventData);
}

void IAPRequestButton::RequestPurchase() {
  Managers::Configs::ConfigManager* configs = _configManager.Value();
  const auto formulas = configs ? configs->TryGetConfig<Managers::Configs::Formulas>("Formulas") : nullptr;
  if (!formulas) {
    engine::Log::Warning("[IAPRequestButton] No Formulas: no product to offer");
    return;
  }
  if (!engine::Store::IsInitialized()) return;
  // Announced after both checks, so listeners hear nothing when no purchase is requested; a
  // missing bus does not stop the purchase.
  if (ISignalSystem* bus = _signalSystem.Value()) bus->Fire(Signals::IapStartedSignal{});
  engine::Store::InitiatePurchase(formulas->iapDefaultPurchase);
}

}  // namespace GameCore::UI
