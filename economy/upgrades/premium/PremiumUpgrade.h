#pragma once
// One offer of the shop's premium page.
#include <string>
#include <string_view>

#include "economy/upgrades/premium/PremiumUpgradeType.h"

namespace Managers::Upgrades {

struct PremiumUpgrade {
  static constexpr std::string_view NetClassName = "Managers.Upgrades.PremiumUpgrade";

  PremiumUpgrade() = default;
  PremiumUpgrade(PremiumUpgradeType type, std::string price, std::string value)
      : premiumUpgradeType(type), price(std::move(price)), value(std::move(value)) {}

  // The price formula to evaluate: for a Bonus `price` with "{0}" filled by
  // the number of permanent currency bonuses bought so far (empty without an
  // upgrades manager); for the other kinds `price` as stored.
  std::string Price() const;

  int id = 0;
  PremiumUpgradeType premiumUpgradeType = PremiumUpgradeType::Bonus;
  std::string price;
  std::string value;  // TimeSkip: hours

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("premiumUpgradeType", premiumUpgradeType);
    v("price", price);
    v("value", value);
  }
};

}  // namespace Managers::Upgrades
