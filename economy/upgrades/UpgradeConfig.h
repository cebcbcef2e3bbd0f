#pragma once
// One row of an upgrade catalogue ("UpgradesConfig" + the currency letter).
#include <optional>
#include <string>
#include <vector>

#include "framework/shared/UpgradeType.h"

namespace Managers::Upgrades {

struct UpgradeConfig {
  int sortPriority = 0;
  int id = 0;  // identity within the currency; matches saved upgrades
  UpgradeType upgradeType = UpgradeType::AutoCollect;
  std::vector<std::string> price;          // one formula per level
  std::optional<std::string> defaultPrice;  // integer text: base of the price beyond the list
  std::optional<std::string> coef;          // integer text: its growth factor per level
  std::string titleKey;
  std::string descKey;
  int iconId = 0;
  std::vector<std::string> values;  // the effect's parameters, by type

  template <class V>
  void Fields(V& v) {
    v("sortPriority", sortPriority);
    v("id", id);
    v("upgradeType", upgradeType);
    v("price", price);
    v("defaultPrice", defaultPrice);
    v("coef", coef);
    v("titleKey", titleKey);
    v("descKey", descKey);
    v("iconId", iconId);
    v("values", values);
  }
};

}  // namespace Managers::Upgrades
