#pragma once
// A named boost: an income multiplier that runs for a number of seconds of
// play and time away.
#include <string_view>

#include "framework/shared/CurrencyType.h"

namespace Managers::Upgrades {

struct GlobalTempUpgrade {
  static constexpr std::string_view NetClassName = "Managers.Upgrades.GlobalTempUpgrade";

  GlobalTempUpgrade() = default;
  GlobalTempUpgrade(Currency::CurrencyType currencyType, int multiplier, float secondsLeft)
      : currencyType(currencyType), multiplier(multiplier), secondsLeft(secondsLeft) {}

  Currency::CurrencyType currencyType = Currency::CurrencyType::A;  // recorded only
  int multiplier = 0;
  float secondsLeft = 0;  // at or below 0: ended

  template <class V>
  void Fields(V& v) {
    v("currencyType", currencyType);
    v("multiplier", multiplier);
    v("secondsLeft", secondsLeft);
  }
};

}  // namespace Managers::Upgrades
