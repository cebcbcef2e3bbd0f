/*
 * Builds the card of a premium upgrade from the upgrade's own data and the shop's view config.
 * Initialize sets the price and currency icon first, then picks the picture and text by the hours
 * for a time skip, or from the config row for other types. The same price goes to the button as
 * its gemsAmount, and Clone carries that amount over to the copy.
 */
#include "minigames/shop/ShopItemPremiumView.h"

#include <exception>

#include "economy/numbers/Extensions.h"
#include "minigames/shop/ShopTemplates.h"
#include "platform/engine/core/Log.h"
#include "platform/services/localization/LocalizationManager.h"

namespace UI::Windows::Shop::Items {
namespace {

using Managers::Upgrades::PremiumUpgradeType;

std::string Translate(const std::string& term) { return engine::LocalizationManager::GetTranslation(term); }

}  // namespace

const char* ShopItemPremiumView::TemplatePath() const { return ShopTemplates::PremiumViewPath; }

bignum::BigInteger ShopItemPremiumView::PriceOf(const Managers::Upgrades::PremiumUpgrade& upgrade) {
  // A bad formula is caught here, so one wrong entry does not stop the caller from building its
  // cards.
  try {
    return Extensions::ParseExpression(upgrade.Price());
  } catch (const std::exception& e) {
    engine::Log::Error("[ShopItemPremiumView] Wrong price \"" + upgrade.price + "\": " + e.what());
    return 0;
  }
}

// 4 hours give 0, 24 give 1 and 168 give 2; zero and negative hours also give 0. The result
// indexes the title and description tables in Initialize, so those need an entry for each row, in
// this order.
int ShopItemPremiumView::TimeSkipRow(int hours) {
  if (hours <= 23) return 0;
  if (hours <= 167) return 1;
  return 2;
}

void ShopItemPremiumView::Initialize(Currency::CurrencyType currencyType,
                                     const Managers::Upgrades::PremiumUpgrade& upgrade) {
  Currency = currencyType;
  _upgrade = upgrade;
  _shopViewConfig = ShopViewConfig::Load();
  const bignum::BigInteger p = PriceOf(upgrade);
  SetPrice(p, currencyType);
  SetCurrencyIcon(_shopViewConfig->GetCurrencyIcon(currencyType));
  const auto* row = _shopViewConfig->GetPremiumUpgradeItemConfig(upgrade.premiumUpgradeType);
  if (!row) return;
  if (upgrade.premiumUpgradeType == PremiumUpgradeType::TimeSkip) {
    // std::stoi throws if the text does not start with a number or the number is too large; hours
    // then stays 0 and the first row is used. Text after the number is ignored, so "24h" reads as
    // 24.
    int hours = 0;
    try {
      hours = std::stoi(upgrade.value);
    } catch (...) {
      engine::Log::Error("[ShopItemPremiumView] Wrong hours \"" + upgrade.value + "\"");
    }
    static constexpr const char* Titles[] = {TimeSkip4TitleKey, TimeSkip24TitleKey, TimeSkip168TitleKey};
    static constexpr const char* Descriptions[] = {TimeSkip4DescKey, TimeSkip24DescKey, TimeSkip168DescKey};
    const int at = TimeSkipRow(hours);
    // The icon list is filled from outside and may be shorter than the tables; the picture is then
    // left alone and the text is still set.
    if (static_cast<size_t>(at) < timeSkipIcons.size()) SetImage(timeSkipIcons[static_cast<size_t>(at)].get());
    SetText(Translate(Titles[at]), Translate(Descriptions[at]));
  } else {
    SetImage(ShopViewConfig::SpriteOf(row->icon));
    SetText(Translate(row->titleKey), Translate(row->descriptionKey));
  }
  if (GameCore::UI::IAPRequestButton* gate = iapRequest.get()) gate->gemsAmount = p;
}

ShopItemView* ShopItemPremiumView::Clone(engine::Transform* parent) {
  ShopItemView* copy = ShopItemView::Clone(parent);
  // The base Clone returns a plain ShopItemView, so the cast is needed to reach iapRequest; the
  // amount is copied only if both cards have a button.
  if (auto* premium = dynamic_cast<ShopItemPremiumView*>(copy))
    if (premium->iapRequest && iapRequest) premium->iapRequest->gemsAmount = iapRequest->gemsAmount;
  return copy;
}

}  // namespace UI::Windows::Shop::Items
