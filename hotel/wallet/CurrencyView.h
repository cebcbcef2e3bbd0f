#pragma once
// A label of one local currency: the balance when it starts, then the value
// each WalletUpdatedSignal of that currency carries.
#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/shared/CurrencyType.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Text.h"

namespace Signals {
struct WalletUpdatedSignal;
}

namespace UI {

class CurrencyView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textField;
  Currency::CurrencyType currencyType = Currency::CurrencyType::A;

  void OnWalletUpdated(const Signals::WalletUpdatedSignal& signal);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::SignalSubscriptions _subscriptions;
};

}  // namespace UI
