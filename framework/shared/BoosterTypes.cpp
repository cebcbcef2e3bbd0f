/*
 * Turns the two enums into their member names; the returned views point at string literals, so
 * they stay valid for the whole run.
 */
#include "framework/shared/BoosterTypes.h"

namespace Boosters {

std::string_view ToString(RewardType type) {
  switch (type) {
    case RewardType::PowerUp: return "PowerUp";
    case RewardType::Tile: return "Tile";
    case RewardType::PremiumTile: return "PremiumTile";
    case RewardType::SpecificTile: return "SpecificTile";
    case RewardType::BCurrencyMultiplier: return "BCurrencyMultiplier";
    case RewardType::ACurrencyMultiplier: return "ACurrencyMultiplier";
  }
  // Reached only by a number outside the enum, such as 6 cast to RewardType.
  return "Unknown";
}

std::string_view ToString(PowerUpType type) {
  switch (type) {
    case PowerUpType::Currency: return "Currency";
    case PowerUpType::Timer: return "Timer";
    case PowerUpType::Crystal: return "Crystal";
    case PowerUpType::BCurrencyBonus: return "BCurrencyBonus";
    case PowerUpType::ACurrencyBonus: return "ACurrencyBonus";
  }
  return "Unknown";
}

}  // namespace Boosters
