#pragma once
// One cell of a wallet bar: a currency's balance in readable form, its icon
// (which bumps when a coin arrives) and a button bound on the template.
#include "economy/currency/Wallet.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/shared/CurrencyType.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace UI {

class WalletViewItem : public engine::Behaviour {
 public:
  static constexpr float IconMaxScale = 1.2f;
  static constexpr float IconMinScale = 0.8f;
  static constexpr float IconScaleTime = 0.2f;
  static constexpr float IconScaleBackTime = 0.1f;

  Currency::CurrencyType currencyType = Currency::CurrencyType::A;
  engine::Ref<engine::ui::Text> textField;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Button> button;

  Currency::CurrencyType GetCurrencyType() const { return currencyType; }
  engine::ui::Image* GetIcon() const { return icon.get(); }
  void UpdateView();
  void BumpIcon();

 private:
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
};

}  // namespace UI
