#pragma once
// A shop card of one premium upgrade (bonus, award or time skip), priced in
// one currency behind a crystal gate.
#include <memory>
#include <vector>

#include "economy/upgrades/premium/PremiumUpgrade.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "minigames/shop/ShopItemView.h"
#include "minigames/shop/ShopViewConfig.h"

namespace UI::Windows::Shop::Items {

class ShopItemPremiumView : public ShopItemView {
 public:
  static constexpr const char* PoolGroup = "ShopItemPremiumView";
  static constexpr const char* TimeSkip4TitleKey = "UIMetaTexts/UP_9";
  static constexpr const char* TimeSkip4DescKey = "Upgrade description/UP_DES_11";
  static constexpr const char* TimeSkip24TitleKey = "UIMetaTexts/UP_10";
  static constexpr const char* TimeSkip24DescKey = "Upgrade description/UP_DES_12";
  static constexpr const char* TimeSkip168TitleKey = "UIMetaTexts/UP_11";
  static constexpr const char* TimeSkip168DescKey = "Upgrade description/UP_DES_13";

  // Up to 23 hours, 24 to 167, 168 and more.
  std::vector<engine::Ref<engine::Sprite>> timeSkipIcons;
  engine::Ref<GameCore::UI::IAPRequestButton> iapRequest;

  std::string Group() const override { return PoolGroup; }
  void Initialize(Currency::CurrencyType currencyType, const Managers::Upgrades::PremiumUpgrade& upgrade);
  const Managers::Upgrades::PremiumUpgrade& Upgrade() const { return _upgrade; }
  Currency::CurrencyType CurrencyType() const { return Currency; }
  // The offer's price now; 0 (with an error) for a formula that does not evaluate.
  static bignum::BigInteger PriceOf(const Managers::Upgrades::PremiumUpgrade& upgrade);
  // The row of the time-skip table for that many hours (0, 1 or 2).
  static int TimeSkipRow(int hours);

  ShopItemView* Clone(engine::Transform* parent) override;

 protected:
  const char* TemplatePath() const override;

 private:
  Managers::Upgrades::PremiumUpgrade _upgrade;
  std::shared_ptr<const ShopViewConfig> _shopViewConfig;
};

}  // namespace UI::Windows::Shop::Items
