#pragma once
// The upgrade catalogue of one currency.
#include <vector>

#include "economy/upgrades/UpgradeConfig.h"

namespace Managers::Upgrades {

struct UpgradesConfig {
  std::vector<UpgradeConfig> upgrades;

  template <class V>
  void Fields(V& v) {
    v("upgrades", upgrades);
  }
};

}  // namespace Managers::Upgrades
