#pragma once
// The kinds of chest content, shared by the chest model and the chest window.
#include <string_view>

namespace Boosters {

enum class RewardType : int {
  PowerUp = 0,
  Tile = 1,
  PremiumTile = 2,
  SpecificTile = 3,
  BCurrencyMultiplier = 4,
  ACurrencyMultiplier = 5,
};

enum class PowerUpType : int {
  Currency = 0,
  Timer = 1,
  Crystal = 2,
  BCurrencyBonus = 3,
  ACurrencyBonus = 4,
};

std::string_view ToString(RewardType type);
std::string_view ToString(PowerUpType type);

}  // namespace Boosters
