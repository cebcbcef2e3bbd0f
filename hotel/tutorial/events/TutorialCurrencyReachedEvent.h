/*
 * Declares an event driven by the wallet balance. Attach OnFired before calling Initialize,
 * because that call may fire at once, and without it the event never listens for wallet updates.
 */
#pragma once
// Fires once the wallet balance of the currency reaches the amount.
#include "framework/registry/GameManagerReference.h"
#include "framework/shared/CurrencyType.h"
#include "hotel/tutorial/events/TutorialEvent.h"
#include "platform/bignum/BigInteger.h"

namespace Currency {
class Wallet;
}
namespace Signals {
struct WalletUpdatedSignal;
}

namespace Tutorial {

class TutorialCurrencyReachedEvent : public TutorialEvent {
 public:
  TutorialCurrencyReachedEvent(std::string name, bignum::BigInteger amount, Currency::CurrencyType currencyType);
  ~TutorialCurrencyReachedEvent() override;
  void Initialize() override;
  void OnWalletUpdated(const Signals::WalletUpdatedSignal& signal);

 private:
  bool Reached() const;
  bignum::BigInteger _amount;
  Currency::CurrencyType _currencyType;
  // Kept by Listen and StopListening, so the destructor does nothing further after a report.
  bool _subscribed = false;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
};

}  // namespace Tutorial
