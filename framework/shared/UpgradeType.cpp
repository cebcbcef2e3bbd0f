/*
 * Maps each upgrade kind to its member name as a view of a string literal; a number outside the
 * enum, such as 5, gives "Unknown".
 */
#include "framework/shared/UpgradeType.h"

namespace Managers::Upgrades {

std::string_view ToString(UpgradeType type) {
  switch (type) {
    case UpgradeType::AutoCollect: return "AutoCollect";
    case UpgradeType::IncreaseRoomIncome: return "IncreaseRoomIncome";
    case UpgradeType::IncreaseAllIncome: return "IncreaseAllIncome";
    case UpgradeType::IncreaseHeartsIncome: return "IncreaseHeartsIncome";
    case UpgradeType::IncreaseRoomLevel: return "IncreaseRoomLevel";
  }
  return "Unknown";
}

}  // namespace Managers::Upgrades
