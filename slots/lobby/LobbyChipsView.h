#pragma once
// The lobby's chips label: reads the balance from the server when it starts
// and again on every RemoteCurrencyUpdatedSignal, shown as a readable number.
#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/SignalSubscriptions.h"
#include "platform/engine/async/Task.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/graphics/Text.h"

namespace UI::Windows {

class LobbyChipsView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> label;

  int GetCurrency() const { return _amount; }
  void SetCurrency(int amount);
  engine::Task<> UpdateCurrency();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnUpdated();

  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::SignalSubscriptions _subscriptions;
  int _amount = 0;
};

}  // namespace UI::Windows
