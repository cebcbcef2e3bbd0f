#pragma once
// A dated boost: an income multiplier that ends at a fixed local time.
#include <string_view>

#include "framework/shared/CurrencyType.h"
#include "platform/engine/time/DateTime.h"

namespace Managers::Upgrades {

struct TempUpgrade {
  static constexpr std::string_view NetClassName = "Managers.Upgrades.TempUpgrade";

  TempUpgrade() = default;
  TempUpgrade(Currency::CurrencyType currencyType, int multiplier, engine::DateTime expireDate)
      : currencyType(currencyType), multiplier(multiplier), expireDate(expireDate) {}

  Currency::CurrencyType currencyType = Currency::CurrencyType::A;
  int multiplier = 0;
  engine::DateTime expireDate;

  template <class V>
  void Fields(V& v) {
    v("currencyType", currencyType);
    v("multiplier", multiplier);
    v("expireDate", expireDate);
  }
};

}  // namespace Managers::Upgrades
