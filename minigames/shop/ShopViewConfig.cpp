/*
 * Loads the shop's display table from a JSON resource and answers lookups in it. Load shares one
 * instance through a function-local static, and the getters scan its rows or index its icon list.
 * Icons are stored as names and turned into sprites by SpriteOf at each lookup.
 */
#include "minigames/shop/ShopViewConfig.h"

#include <algorithm>
#include <exception>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/serial/json/JsonUtility.h"

namespace UI::Windows::Shop {

std::shared_ptr<const ShopViewConfig> ShopViewConfig::Load() {
  static std::shared_ptr<const ShopViewConfig> loaded;
  if (loaded) return loaded;
  auto config = std::make_shared<ShopViewConfig>();
  const std::shared_ptr<engine::TextAsset> asset = engine::TextAsset::LoadResource(ResourcePath);
  if (!asset) {
    engine::Log::Error(std::string("[ShopViewConfig] No asset ") + ResourcePath);
    return config;
  }
  try {
    *config = serial::JsonUtility::FromJson<ShopViewConfig>(asset->text());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[ShopViewConfig] Cannot read ") + ResourcePath + ": " + e.what());
    return std::make_shared<ShopViewConfig>();
  }
  // Only a successful read is kept. After a failure the caller gets an empty configuration and the
  // next call tries the asset again.
  loaded = config;
  return loaded;
}

engine::Sprite* ShopViewConfig::SpriteOf(const std::string& name) {
  return name.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(name);
}

// The first matching row decides; an empty icon name in it gives null, just as a missing row does.
engine::Sprite* ShopViewConfig::GetCurrencyIcon(Currency::CurrencyType type) const {
  for (const CurrencyIcon& row : currencyIcons)
    if (row.currencyType == type) return SpriteOf(row.icon);
  return nullptr;
}

// The pointer refers into this object's vector, so it is valid only while the configuration is
// alive and the vector unchanged.
const ShopViewConfig::UpgradeShopItem* ShopViewConfig::GetUpgradeItemConfig(Managers::Upgrades::UpgradeType type) const {
  for (const UpgradeShopItem& row : upgradeShopItems)
    if (row.upgradeType == type) return &row;
  return nullptr;
}

const ShopViewConfig::PremiumUpgradeShopItem* ShopViewConfig::GetPremiumUpgradeItemConfig(
    Managers::Upgrades::PremiumUpgradeType type) const {
  for (const PremiumUpgradeShopItem& row : premiumUpgradeShopItems)
    if (row.upgradeType == type) return &row;
  return nullptr;
}

engine::Sprite* ShopViewConfig::GetCurrencyItemIcon(int id) const {
  if (currencyItemIcons.empty()) return nullptr;
  const int last = static_cast<int>(currencyItemIcons.size()) - 1;
  // With 3 entries, id 7 gives the last one (2) and id -1 gives the first (0).
  return SpriteOf(currencyItemIcons[static_cast<size_t>(std::clamp(id, 0, last))]);
}

}  // namespace UI::Windows::Shop
