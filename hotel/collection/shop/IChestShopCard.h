#pragma once
// A chest card of the collection window's chest shop, as the window sees it.
// The cards themselves (price, picture, purchase) are built outside the hotel
// and reach the window only through this interface and two templates:
//
//   "Prefabs/UI/Collection/ChestCard"       a generic chest (additionalId -1)
//   "Prefabs/UI/Collection/NamedChestCard"  a girl's chest (additionalId >= 0)
//
// The window instantiates the template under the shop's content and takes the
// first component of the new object (or below it) that implements this
// interface, so a card is a component (an engine::Behaviour deriving from
// this interface too). The window names the card's root object "Chest " and
// the offer's chestId. When a template is not registered, or builds no such component,
// the window uses ChestShopStandInCard, which only records what it is given.
//
// Calls, all on the main thread:
//  - Init(offer): once, right after the card is created; fills the card from
//    the offer and hides its highlight.
//  - UpdateCurrency(): after every wallet change while the window is open,
//    only on the girls' cards; a card priced in currency A greys itself out
//    while the balance is below its price.
//  - ShowHighlight(on): shows or hides the card's highlight (the focus of a
//    girl's "buy" button); nothing for a card without one.
//  - ChestSubtype(): the offer's additionalId (-1 generic, else a girl index).
// The window destroys the card's object when it rebuilds the shop (after
// every tile change) and when it closes.
#include <string_view>

#include "hotel/collection/shop/BoosterShopConfig.h"

namespace UI::Puzzles {

class IChestShopCard {
 public:
  static constexpr std::string_view GenericTemplatePath = "Prefabs/UI/Collection/ChestCard";
  static constexpr std::string_view NamedTemplatePath = "Prefabs/UI/Collection/NamedChestCard";

  virtual ~IChestShopCard() = default;

  virtual void Init(const Boosters::BoosterShopConfig& offer) = 0;
  virtual void UpdateCurrency() = 0;
  virtual void ShowHighlight(bool show) = 0;
  virtual int ChestSubtype() const = 0;
};

}  // namespace UI::Puzzles
