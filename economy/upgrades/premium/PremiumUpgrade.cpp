/*
 * Builds the price formula of a premium offer, looking up the upgrades manager at each call so
 * that a bonus price follows the current count.
 */
#include "economy/upgrades/premium/PremiumUpgrade.h"

#include "economy/upgrades/UpgradesManager.h"
#include "framework/registry/ManagersHolder.h"
#include "platform/engine/core/StringFormat.h"

namespace Managers::Upgrades {

std::string PremiumUpgrade::Price() const {
  if (premiumUpgradeType != PremiumUpgradeType::Bonus) return price;
  UpgradesManager* upgrades = nullptr;
  // With 3 bonuses bought, "5*{0}" becomes "5*3".
  if (GameCore::ManagersHolder::TryGetManager(upgrades)) return engine::Format(price, upgrades->GlobalCurrencyUpgradesCount());
  return engine::Format(price, std::string());
}

}  // namespace Managers::Upgrades
