/*
 * Copies the serialized lists into lookup maps and back. Each direction empties its target first,
 * so repeating it adds nothing twice. Writing rebuilds the lists from the maps, so a change must
 * be made in the maps to be saved.
 */
#include "economy/boosters/BoosterRewards.h"

namespace Boosters {

void BoosterRewards::OnAfterDeserialize() {
  powerupConfigs = serial::Dictionary<PowerUpType, PowerupConfig>();
  for (const PowerupConfig& config : powerups) powerupConfigs.Set(config.type, config);
  rewardChances = serial::Dictionary<PowerUpType, float>();
  for (const BoosterChance& chance : chances) rewardChances.Set(chance.rewardType, chance.rewardChance);
}

void BoosterRewards::OnBeforeSerialize() {
  powerups.clear();
  for (const auto& [type, config] : powerupConfigs) powerups.push_back(config);
  chances.clear();
  for (const auto& [type, chance] : rewardChances) chances.push_back(BoosterChance{type, chance});
}

}  // namespace Boosters
