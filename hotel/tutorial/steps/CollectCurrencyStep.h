#pragma once
// Completes on a change of the currency `_type` that leaves its balance at
// `_amount` or more; the balance when the step becomes current does not count.
#include "framework/shared/CurrencyType.h"
#include "hotel/tutorial/steps/TutorialStep.h"
#include "platform/bignum/BigInteger.h"

namespace Signals {
struct WalletUpdatedSignal;
}

namespace Tutorial {

class CollectCurrencyStep : public TutorialStep {
 public:
  static constexpr std::string_view NetClassName = "Tutorial.CollectCurrencyStep";

  CollectCurrencyStep() = default;
  CollectCurrencyStep(std::string name, std::optional<std::string> localizationKey, bignum::BigInteger amount,
                      Currency::CurrencyType type);

  void Initialize() override;
  void CompleteStep() override;
  void OnWalletUpdated(const Signals::WalletUpdatedSignal& signal);

  const bignum::BigInteger& Amount() const { return _amount; }
  Currency::CurrencyType Type() const { return _type; }

  template <class V>
  void Fields(V& v) {
    v("_amount", _amount, serial::NonPublic);
    v("_type", _type, serial::NonPublic);
    TutorialStep::Fields(v);
  }

 private:
  bignum::BigInteger _amount;
  Currency::CurrencyType _type = Currency::CurrencyType::A;
};

}  // namespace Tutorial
