#pragma once
// What the wallet needs of the upgrades: the currency bonus that multiplies
// the reset payout. The upgrades manager implements it.
#include "framework/registry/IGameManager.h"
#include "framework/shared/CurrencyType.h"

namespace Currency {

class ICurrencyBonusProvider : public virtual GameCore::IGameManager {
 public:
  // The permanent bonus times the bonus that lasts until the next reset; never below 1.
  virtual double GetCurrencyBonus(CurrencyType currency) const = 0;
};

}  // namespace Currency
