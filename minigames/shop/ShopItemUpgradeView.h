#pragma once
// A shop card of one permanent upgrade; its button is on exactly while the
// wallet covers the price, followed on every wallet change.
#include <memory>
#include <string>
#include <vector>

#include "economy/upgrades/Upgrade.h"
#include "framework/registry/GameManagerReference.h"
#include "minigames/shop/ShopItemView.h"
#include "minigames/shop/ShopViewConfig.h"

namespace Currency {
class Wallet;
}
namespace GameCore {
class ISignalSystem;
}

namespace UI::Windows::Shop::Items {

class ShopItemUpgradeView : public ShopItemView {
 public:
  static constexpr const char* PoolGroup = "ShopItemUpgradeView";
  static constexpr const char* ForRoomsKey = "UIMetaTexts/FOR_ROOMS";

  std::vector<engine::Ref<engine::Sprite>> icons;  // by the upgrade's iconId
  engine::Ref<engine::Sprite> lipstickIcon;
  engine::Ref<engine::Sprite> perfumeIcon;

  std::string Group() const override { return PoolGroup; }
  void Initialize(Currency::CurrencyType currencyType, std::shared_ptr<Managers::Upgrades::Upgrade> upgrade);
  const std::shared_ptr<Managers::Upgrades::Upgrade>& Upgrade() const { return _upgrade; }
  Currency::CurrencyType CurrencyType() const { return Currency; }
  void UpdateUI();

  // The rooms text of room r: "For rooms {0}" with r, r + 9, r + 18.
  static std::string RoomsText(int room);
  // The description of an upgrade from its translated text.
  static std::string Description(const Managers::Upgrades::Upgrade& upgrade, const std::string& text);

 protected:
  void Awake() override;
  void OnDestroy() override;
  const char* TemplatePath() const override;

 private:
  std::shared_ptr<Managers::Upgrades::Upgrade> _upgrade;
  std::shared_ptr<const ShopViewConfig> _shopViewConfig;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
};

}  // namespace UI::Windows::Shop::Items
