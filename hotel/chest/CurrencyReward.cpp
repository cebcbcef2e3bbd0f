#include "hotel/chest/CurrencyReward.h"

#include "economy/numbers/Extensions.h"

namespace UI::Puzzles {

void CurrencyReward::Awake() { HideIcons(); }

void CurrencyReward::HideIcons() {
  for (auto* icon : {currencyA.get(), currencyC.get(), currencyB.get(), watches.get()})
    if (icon) icon->SetActive(false);
}

void CurrencyReward::ShowAmount(const bignum::BigInteger& amount) {
  if (currencyText) currencyText->SetText(Extensions::ToReadableString(amount));
}

void CurrencyReward::SetCurrency(const bignum::BigInteger& amount, Boosters::PowerUpType type) {
  ShowAmount(amount);
  if (type == Boosters::PowerUpType::Currency && currencyA) currencyA->SetActive(true);
  if (type == Boosters::PowerUpType::Crystal && currencyC) currencyC->SetActive(true);
}

void CurrencyReward::SetTime(const bignum::BigInteger& amount) {
  if (watches) watches->SetActive(true);
  ShowAmount(amount);
}

void CurrencyReward::SetBCurrencyBonus(const bignum::BigInteger& amount) {
  if (currencyB) currencyB->SetActive(true);
  ShowAmount(amount);
}

}  // namespace UI::Puzzles
