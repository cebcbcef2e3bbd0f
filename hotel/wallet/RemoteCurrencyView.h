#pragma once
// A label of the chips kept on the game server, read through the wallet when
// it starts and again whenever the server reports a change of them. Without
// a server the read yields 0, which the label shows.
#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/shared/CurrencyType.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Text.h"

namespace Currency {
struct RemoteCurrencyUpdatedSignal;
}

namespace UI {

class RemoteCurrencyView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textField;
  Currency::RemoteCurrencyType currencyType = Currency::RemoteCurrencyType::D;

  engine::Task<> UpdateCurrency();
  void SetCurrency(int value);
  int GetCurrency() const { return _amount; }
  void UpdateLabel();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task<> StartRoutine();
  void OnRemoteCurrencyUpdated(const Currency::RemoteCurrencyUpdatedSignal& signal);

  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::SignalSubscriptions _subscriptions;
  int _amount = 0;
};

}  // namespace UI
