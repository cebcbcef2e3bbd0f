#pragma once
// What the shop's item views show per currency and per upgrade kind: icons
// and terms, read from the built-in asset "DefaultConfigs/Shop/ShopViewConfig"
// (JSON; icons are sprite names of the data table).
#include <memory>
#include <string>
#include <vector>

#include "economy/upgrades/premium/PremiumUpgradeType.h"
#include "framework/shared/CurrencyType.h"
#include "framework/shared/UpgradeType.h"
#include "platform/engine/resources/Sprite.h"

namespace UI::Windows::Shop {

struct ShopViewConfig {
  struct CurrencyIcon {
    Currency::CurrencyType currencyType = Currency::CurrencyType::A;
    std::string icon;
    template <class V>
    void Fields(V& v) {
      v("currencyType", currencyType);
      v("icon", icon);
    }
  };
  struct UpgradeShopItem {
    Managers::Upgrades::UpgradeType upgradeType = Managers::Upgrades::UpgradeType::AutoCollect;
    std::string titleKey;
    std::string descriptionKey;
    std::string icon;
    template <class V>
    void Fields(V& v) {
      v("upgradeType", upgradeType);
      v("titleKey", titleKey);
      v("descriptionKey", descriptionKey);
      v("icon", icon);
    }
  };
  struct PremiumUpgradeShopItem {
    Managers::Upgrades::PremiumUpgradeType upgradeType = Managers::Upgrades::PremiumUpgradeType::Bonus;
    std::string titleKey;
    std::string descriptionKey;
    std::string icon;
    template <class V>
    void Fields(V& v) {
      v("upgradeType", upgradeType);
      v("titleKey", titleKey);
      v("descriptionKey", descriptionKey);
      v("icon", icon);
    }
  };

  static constexpr const char* ResourcePath = "DefaultConfigs/Shop/ShopViewConfig";

  std::vector<CurrencyIcon> currencyIcons;
  std::vector<UpgradeShopItem> upgradeShopItems;
  std::vector<PremiumUpgradeShopItem> premiumUpgradeShopItems;
  std::vector<std::string> currencyItemIcons;

  template <class V>
  void Fields(V& v) {
    v("currencyIcons", currencyIcons);
    v("upgradeShopItems", upgradeShopItems);
    v("premiumUpgradeShopItems", premiumUpgradeShopItems);
    v("currencyItemIcons", currencyItemIcons);
  }

  // The asset, read once; an empty configuration (with an error) when it cannot be read.
  static std::shared_ptr<const ShopViewConfig> Load();

  engine::Sprite* GetCurrencyIcon(Currency::CurrencyType type) const;
  const UpgradeShopItem* GetUpgradeItemConfig(Managers::Upgrades::UpgradeType type) const;
  const PremiumUpgradeShopItem* GetPremiumUpgradeItemConfig(Managers::Upgrades::PremiumUpgradeType type) const;
  // The entry at `id` clamped to the list; null for an empty list.
  engine::Sprite* GetCurrencyItemIcon(int id) const;

  static engine::Sprite* SpriteOf(const std::string& name);
};

}  // namespace UI::Windows::Shop
