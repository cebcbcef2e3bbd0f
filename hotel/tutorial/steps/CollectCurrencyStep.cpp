/*
 * Completes a step from the balance carried by wallet signals, listening from Initialize until
 * completion.
 */
#include "hotel/tutorial/steps/CollectCurrencyStep.h"

#include "framework/signals/catalogue/Signals.h"

namespace Tutorial {

CollectCurrencyStep::CollectCurrencyStep(std::string name, std::optional<std::string> localizationKey,
                                         bignum::BigInteger amount, Currency::CurrencyType type)
    : TutorialStep(std::move(name), std::move(localizationKey)), _amount(std::move(amount)), _type(type) {}

void CollectCurrencyStep::Initialize() {
  Listen<Signals::WalletUpdatedSignal, &CollectCurrencyStep::OnWalletUpdated>(this);
}

void CollectCurrencyStep::CompleteStep() {
  // Unsubscribing sits here rather than in the handler because the step can also be completed from
  // outside, as by a button.
  StopListening<Signals::WalletUpdatedSignal, &CollectCurrencyStep::OnWalletUpdated>(this);
  TutorialStep::CompleteStep();
}

void CollectCurrencyStep::OnWalletUpdated(const Signals::WalletUpdatedSignal& signal) {
  // Updates of other currencies are ignored, whatever their value.
  if (signal.CurrencyType == _type && signal.CurrentValue >= _amount) CompleteStep();
}

}  // namespace Tutorial
