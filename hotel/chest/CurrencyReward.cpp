/*
 * Fills a currency card: Awake hides all icons, then one setter call shows the icon of the payment
 * and writes the amount. No setter hides an icon again, so a card is meant for one reward.
 */
#include "hotel/chest/CurrencyReward.h"

#include <cstdint>
#include <string>
#include <utility>

#include "economy/numbers/Extensions.h"
#include "platform/ui/core/AccessibleLabel.h"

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
  // A type other than these two gets its amount but no icon.
  ShowAmount(amount);
  if (type == Boosters::PowerUpType::Currency && currencyA) currencyA->SetActive(true);
  if (type == Boosters::PowerUpType::Crystal && currencyC) currencyC->SetActive(true);
}

void CurrencyReward::SetTime(const bignum::BigInteger& amount) {
  if (watches) watches->SetActive(true);
  ShowAmount(amount);
  // The card shows seconds; a person reads them as minutes or hours.
  if (!currencyText) return;
  // Whole hours are read as hours, other times from 60 seconds up as minutes rounded to the
  // nearest: 7200 gives 2 hours, 5400 gives 90 minutes, and 89 gives (89 + 30) / 60 = 1 minute.
  // Shorter times stay in seconds.
  const int64_t seconds = amount.ToInt64();
  std::pair<const char*, int64_t> meaning{"Labels/INCOME_SECONDS", seconds};
  if (seconds >= 3600 && seconds % 3600 == 0)
    meaning = {"Labels/INCOME_HOURS", seconds / 3600};
  else if (seconds >= 60)
    meaning = {"Labels/INCOME_MINUTES", (seconds + 30) / 60};
  engine::ui::AccessibleLabel::On(currencyText->gameObject(), meaning.first, {std::to_string(meaning.second)});
}

void CurrencyReward::SetBCurrencyBonus(const bignum::BigInteger& amount) {
  if (currencyB) currencyB->SetActive(true);
  ShowAmount(amount);
}

}  // namespace UI::Puzzles
