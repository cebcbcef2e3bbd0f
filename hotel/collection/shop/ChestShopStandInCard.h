#pragma once
// The chest card the collection window uses while no card template is
// registered: it shows the offer's title and price, remembers every call of
// the window (for tests), and its buy button takes the price from the wallet
// and opens the chest popup [itemId, 1, additionalId]. A card priced in
// currency A greys out while the balance is below its price.
#include <string>

#include "framework/registry/GameManagerReference.h"
#include "hotel/collection/shop/IChestShopCard.h"
#include "platform/bignum/BigInteger.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Text.h"

namespace Currency {
class Wallet;
}
namespace Puzzle {
class PuzzleCollection;
}
namespace GameCore::UI::WindowSystem {
class IWindowManager;
}

namespace UI::Puzzles {

class ChestShopStandInCard : public engine::Behaviour, public IChestShopCard {
 public:
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> price;
  engine::Ref<engine::ui::Button> buyButton;
  engine::Ref<engine::GameObject> highlight;

  void Init(const Boosters::BoosterShopConfig& offer) override;
  void UpdateCurrency() override;
  void ShowHighlight(bool show) override;
  int ChestSubtype() const override { return _offer.additionalId; }

  void OnBuyClick();

  // What the window did with the card.
  int initCount = 0;
  int updateCount = 0;
  int highlightCalls = 0;
  bool highlighted = false;
  const Boosters::BoosterShopConfig& Offer() const { return _offer; }
  const bignum::BigInteger& Price() const { return _price; }

  // The card object: a panel with the title, the price and the buy button.
  static ChestShopStandInCard* Create(engine::Transform* parent);

 private:
  bignum::BigInteger ComputePrice() const;

  Boosters::BoosterShopConfig _offer;
  bignum::BigInteger _price;
  GameCore::GameManagerReference<Currency::Wallet> _wallet;
  GameCore::GameManagerReference<Puzzle::PuzzleCollection> _puzzles;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windows;
};

}  // namespace UI::Puzzles
