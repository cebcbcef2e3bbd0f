#pragma once
// The shop's templates: "ShopWindow" with its tabs (main, upgrades of the
// soft currency, upgrades of hearts, premium, crystals at tab 4) and the
// pooled item views "ShopItemUpgradeView" and "ShopItemPremiumView".
#include <vector>

#include "framework/pool/PrePoolObject.h"

namespace UI::Windows::Shop {

class ShopTemplates {
 public:
  static constexpr const char* UpgradeViewPath = "Prefabs/UI/Shop/ShopItemUpgradeView";
  static constexpr const char* PremiumViewPath = "Prefabs/UI/Shop/ShopItemPremiumView";
  static constexpr int InAppTabIndex = 4;

  static void Register();
  // The item views for the scene pool's pre-pool list.
  static std::vector<GameCore::Pool::PrePoolObject> PrePoolObjects();
};

}  // namespace UI::Windows::Shop
