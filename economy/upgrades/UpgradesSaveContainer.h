/*
 * Holds the purchased, available and temporary upgrades together with the bonus figures per
 * currency. One template method hands each member to a visitor under a fixed text key, so the same
 * list of fields serves whichever visitor is passed in.
 */
#pragma once
// The upgrades manager's state in the save file. A bought upgrade stands in
// both `purchasedUpgrades` and `upgrades` as one object.
#include <memory>
#include <string_view>
#include <vector>

#include "economy/upgrades/RoomUpgrade.h"
#include "economy/upgrades/Upgrade.h"
#include "framework/shared/CurrencyType.h"
#include "platform/serial/core/Dictionary.h"
#include "platform/serial/core/Object.h"

namespace Managers::Upgrades {

using UpgradeLists = serial::Dictionary<Currency::CurrencyType, std::vector<std::shared_ptr<Upgrade>>>;
using CurrencyBonuses = serial::Dictionary<Currency::CurrencyType, double>;

class UpgradesSaveContainer : public serial::Object {
 public:
  static constexpr std::string_view NetClassName = "Managers.Upgrades.UpgradesSaveContainer";

  UpgradeLists purchasedUpgrades;
  std::vector<std::shared_ptr<RoomUpgrade>> tempUpgrades;
  CurrencyBonuses globalCurrencyUpgrades;
  CurrencyBonuses tempCurrencyUpgrades;
  UpgradeLists upgrades;
  int globalCurrencyUpgradesCounter = 0;

  // The visitor gets every member by reference, so it can read or overwrite it. The text keys are
  // written out by hand: renaming a member leaves its key as it is, and a new member needs its own
  // line here.
  template <class V>
  void Fields(V& v) {
    v("purchasedUpgrades", purchasedUpgrades);
    v("tempUpgrades", tempUpgrades);
    v("globalCurrencyUpgrades", globalCurrencyUpgrades);
    v("tempCurrencyUpgrades", tempCurrencyUpgrades);
    v("upgrades", upgrades);
    v("globalCurrencyUpgradesCounter", globalCurrencyUpgradesCounter);
  }
};

}  // namespace Managers::Upgrades
