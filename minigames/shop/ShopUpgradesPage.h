#pragma once
// The permanent upgrades that one currency buys, cheapest first (equal prices
// keep the manager's order), at most maxItems of them; views are reused by
// index across rebuilds and the surplus destroyed.
#include <memory>
#include <vector>

#include "economy/upgrades/Upgrade.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/shared/CurrencyType.h"
#include "minigames/shop/ShopItemUpgradeView.h"
#include "minigames/shop/ShopPage.h"

namespace GameCore::Pool {
class ScenePoolManager;
}
namespace Managers::Upgrades {
class UpgradesManager;
}

namespace UI::Windows::Shop::Pages {

class ShopUpgradesPage : public ShopPage {
 public:
  Currency::CurrencyType currencyType = Currency::CurrencyType::A;
  int maxItems = 10;

  void Initialize(ShopWindow* shopWindow) override;
  Items::ShopItemView* GetMainItem() override;
  void CreateItems();
  void TryPurchaseUpgrade(Items::ShopItemUpgradeView* view);

  const std::vector<engine::Ref<Items::ShopItemUpgradeView>>& ItemViews() const { return _items; }

 private:
  void CreateItem(const std::shared_ptr<Managers::Upgrades::Upgrade>& upgrade);

  std::vector<std::shared_ptr<Managers::Upgrades::Upgrade>> _upgrades;
  std::vector<engine::Ref<Items::ShopItemUpgradeView>> _items;
  GameCore::GameManagerReference<Managers::Upgrades::UpgradesManager> _upgradesManager;
  GameCore::GameManagerReference<GameCore::Pool::ScenePoolManager> _pool;
};

}  // namespace UI::Windows::Shop::Pages
