#pragma once
// A crystal-price button: when the player has fewer crystals than the price,
// a click starts the purchase of the default crystals pack ("Formulas"
// iapDefaultPurchase) instead of reaching the window's own click handler;
// nothing at all happens while the store is not ready. With the check off or
// enough crystals it is an ordinary button.
#include "framework/configs/ConfigManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/shared/IWallet.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/bignum/BigInteger.h"
#include "platform/ui/controls/Button.h"

namespace GameCore::UI {

class IAPRequestButton : public engine::ui::Button {
 public:
  bignum::BigInteger gemsAmount;
  bool enableCheck = true;

  void OnPointerClick(engine::ui::PointerEventData& eventData) override;

 private:
  void RequestPurchase();

  GameManagerReference<Currency::IWallet> _wallet;
  GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameManagerReference<ISignalSystem> _signalSystem;
};

}  // namespace GameCore::UI
