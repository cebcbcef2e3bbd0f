#pragma once
// One chest offer of the collection window's chest shop, an entry of the
// configuration "BoosterShopConfig". `additionalId` is -1 for a generic chest,
// else the girl (puzzle holder) index whose chest the offer sells.
#include <string>

#include "framework/shared/CurrencyType.h"
#include "platform/serial/core/Array.h"

namespace Boosters {

struct BoosterShopConfig {
  int chestId = 0;                    // the offer; counts its purchases
  int itemId = 0;                     // the chest (container) type
  std::string nameKey;                // title term
  serial::Array<std::string> descriptionKeys;  // one term per description label
  std::string priceFormula;           // "{0}": chests bought, or the girl's location
  Currency::CurrencyType currencyType = Currency::CurrencyType::A;
  std::string spriteName;             // the card's picture
  int additionalSprite = 0;           // 2 gold tile, 1 normal tile, 0 none
  int additionalId = -1;              // -1 generic, else a girl index

  template <class V>
  void Fields(V& v) {
    v("chestId", chestId);
    v("itemId", itemId);
    v("nameKey", nameKey);
    v("descriptionKeys", descriptionKeys);
    v("priceFormula", priceFormula);
    v("currencyType", currencyType);
    v("spriteName", spriteName);
    v("additionalSprite", additionalSprite);
    v("additionalId", additionalId);
  }
};

}  // namespace Boosters
