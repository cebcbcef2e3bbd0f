#pragma once
// The configuration "PremiumUpgradesConfig": the premium offers in display order.
#include <vector>

#include "economy/upgrades/premium/PremiumUpgrade.h"

namespace Managers::Upgrades {

struct PremiumUpgradesConfig {
  std::vector<PremiumUpgrade> upgrades;

  template <class V>
  void Fields(V& v) {
    v("upgrades", upgrades);
  }
};

}  // namespace Managers::Upgrades
