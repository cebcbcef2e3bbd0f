#pragma once
#include <string_view>

namespace Managers::Upgrades {

enum class PremiumUpgradeType : int {
  Bonus = 0,     // doubles the permanent income bonus of currency A
  Award = 1,     // pays the hearts a reset would pay, without the reset
  TimeSkip = 2,  // the rooms skip `value` hours
};

constexpr std::string_view NetClassName(PremiumUpgradeType) { return "Managers.Upgrades.PremiumUpgradeType"; }

}  // namespace Managers::Upgrades
