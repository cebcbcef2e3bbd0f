#pragma once
// Shared prices and formulas ("Formulas").
#include <string>

namespace Managers::Configs {

struct Formulas {
  float baseResetCoef = 0;
  std::string resetFormula;
  std::string superBonusPrice;
  std::string iapDefaultPurchase;  // the store product bought when crystals are short
  int watchMinutes = 0;
  int watchMaxMinutes = 0;
  int watchBonus = 0;
  int coinsForWatchPrice = 0;  // crystal price of the paid alternative to a video

  template <class V>
  void Fields(V& v) {
    v("baseResetCoef", baseResetCoef);
    v("resetFormula", resetFormula);
    v("superBonusPrice", superBonusPrice);
    v("iapDefaultPurchase", iapDefaultPurchase);
    v("watchMinutes", watchMinutes);
    v("watchMaxMinutes", watchMaxMinutes);
    v("watchBonus", watchBonus);
    v("coinsForWatchPrice", coinsForWatchPrice);
  }
};

}  // namespace Managers::Configs
