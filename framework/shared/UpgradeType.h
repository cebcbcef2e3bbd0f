/*
 * Numbers the upgrade kinds explicitly and offers two texts: a name per value, and one type name
 * that ignores the value.
 */
#pragma once
#include <string_view>

namespace Managers::Upgrades {

enum class UpgradeType : int {
  AutoCollect = 0,
  IncreaseRoomIncome = 1,
  IncreaseAllIncome = 2,
  IncreaseHeartsIncome = 3,
  IncreaseRoomLevel = 4,
};

std::string_view ToString(UpgradeType type);
constexpr std::string_view NetClassName(UpgradeType) { return "Managers.Upgrades.UpgradeType"; }

}  // namespace Managers::Upgrades
