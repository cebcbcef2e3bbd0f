#pragma once
// The local currencies as the framework sees them; the wallet of the economy
// implements it, so framework widgets (the crystal-price button) can read a
// balance without depending on the economy.
#include "framework/registry/IGameManager.h"
#include "framework/shared/CurrencyType.h"
#include "platform/bignum/BigInteger.h"

namespace Currency {

class IWallet : public virtual GameCore::IGameManager {
 public:
  virtual bignum::BigInteger GetCurrency(CurrencyType type) const = 0;
  virtual void Increase(const bignum::BigInteger& value, CurrencyType type) = 0;
  virtual void Decrease(const bignum::BigInteger& value, CurrencyType type) = 0;
  virtual void SetCurrency(const bignum::BigInteger& value, CurrencyType type) = 0;
};

}  // namespace Currency
