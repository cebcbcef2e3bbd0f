/*
 * Declares the page that sells the configured premium offers, keeping its views in the order of
 * the offers so that a rebuild can match them by index.
 */
#pragma once
// The premium upgrades of "PremiumUpgradesConfig": a permanent doubling of
// the soft income (Bonus), the hearts of a reset without the reset (Award),
// and time skips of whole hours. The price is taken before the effect.
#include <memory>
#include <vector>

#include "economy/upgrades/premium/PremiumUpgradesConfig.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/shared/CurrencyType.h"
#include "minigames/shop/ShopItemPremiumView.h"
#include "minigames/shop/ShopPage.h"

namespace Currency {
class Wallet;
}
namespace GameCore {
class ISignalSystem;
}
namespace GameCore::Pool {
class ScenePoolManager;
}
namespace Gameplay::Locations::Rooms {
class RoomsHolder;
}
namespace Managers::Configs {
class ConfigManager;
}
namespace Managers::Upgrades {
class UpgradesManager;
}

namespace UI::Windows::Shop::Pages {

class ShopPremiumPage : public ShopPage {
 public:
  static constexpr const char* ConfigName = "PremiumUpgradesConfig";

  Currency::CurrencyType currencyType = Currency::CurrencyType::C;

  void Initialize(ShopWindow* shopWindow) override;
  Items::ShopItemView* GetMainItem() override;
  // Brings the cards in line with the configuration, reusing those that exist, and raises
  // onPageUpdated even if nothing changed.
  void CreateItems();
  // Does nothing without a wallet, with a balance below the price or while another purchase runs.
  void PurchaseBonusUpgrade(const Managers::Upgrades::PremiumUpgrade& upgrade);
  void ApplySuperBonus();
  void LightReset();
  void DoTimeSkip(int hours);

  const std::vector<engine::Ref<Items::ShopItemPremiumView>>& ItemViews() const { return _items; }

 private:
  // Stays null when the configuration is not found; the page then has no cards.
  std::shared_ptr<Managers::Upgrades::PremiumUpgradesConfig> _config;
  // After a full rebuild entry i shows offer i; an entry turns null when its view is destroyed.
  std::vector<engine::Ref<Items::ShopItemPremiumView>> _items;
  // True from just before the price is taken until the effect has been applied.
  bool _purchasing = false;
  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<Managers::Upgrades::UpgradesManager> _upgradesManager;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<Gameplay::Locations::Rooms::RoomsHolder> _roomsHolder;
  GameCore::GameManagerReference<GameCore::Pool::ScenePoolManager> _pool;
};

}  // namespace UI::Windows::Shop::Pages
