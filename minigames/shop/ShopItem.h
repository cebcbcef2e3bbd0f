#pragma once
// A chest card of the collection window's chest shop: sells one booster
// chest for the soft currency or crystals. The price comes from the offer's
// formula of the chests of its kind bought so far (generic chests) or of the
// girl's location (girl chests); it is taken when the chest-opening window
// opens the chest.
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/shared/CurrencyType.h"
#include "framework/ui/buttons/IAPRequestButton.h"
#include "hotel/collection/shop/IChestShopCard.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace Currency {
class Wallet;
}
namespace GameCore {
class ISignalSystem;
}
namespace GameCore::UI::WindowSystem {
class IWindowManager;
}
namespace Puzzle {
class PuzzleCollection;
}

namespace UI::Windows::Shop {

class ShopItem : public engine::Behaviour, public ::UI::Puzzles::IChestShopCard {
 public:
  engine::Ref<engine::GameObject> highlight;
  engine::Ref<engine::ui::Image> mainImage;
  engine::Ref<engine::ui::Image> additionaSprite;
  engine::Ref<engine::ui::Text> title;
  std::vector<engine::Ref<engine::ui::Text>> descriptions;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::ui::Image> priceType;
  engine::Ref<engine::Sprite> currencyASprite;
  engine::Ref<engine::Sprite> currencyCSprite;
  engine::Ref<engine::Sprite> normalTile;
  engine::Ref<engine::Sprite> goldTile;
  engine::Ref<GameCore::UI::IAPRequestButton> appRequest;
  std::string disabledMaterial;
  std::vector<engine::Ref<engine::ui::Image>> imagesToDisable;

  void Init(const Boosters::BoosterShopConfig& offer) override;
  void UpdateCurrency() override;
  void ShowHighlight(bool show) override;
  int ChestSubtype() const override { return _chestSubType; }
  void SetEnabled(bool enabled);
  void OnClick();

  const bignum::BigInteger& Price() const { return _price; }

 protected:
  void OnDestroy() override;

 private:
  void OnChestOpened();

  bignum::BigInteger _price;
  Currency::CurrencyType _currencyType = Currency::CurrencyType::A;
  int _chestType = 0;
  int _chestSubType = -1;
  int _chestId = 0;
  bool _waitingForChest = false;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowManager;
  GameCore::GameManagerReference<Puzzle::PuzzleCollection> _puzzleCollection;
};

}  // namespace UI::Windows::Shop
