/*
 * Turns a reward's type, subtype and amount into a localisation term and its argument, and gives
 * nullopt for a reward it has no term for or whose time does not parse.
 */
#include "minigames/common/RewardMeaning.h"

#include <cmath>

#include "economy/boosters/RewardManager.h"
#include "platform/engine/core/StringFormat.h"

namespace Minigames {

std::optional<std::pair<std::string, std::string>> RewardMeaning(const UI::Windows::Wheel::WheelConfig::Reward& reward) {
  using Type = UI::Windows::Wheel::WheelConfig::RewardType;
  // Whole hours read as hours, the rest as minutes: 120 gives 2 hours, 90 stays 90 minutes.
  const auto minutes = [](double value) -> std::pair<std::string, std::string> {
    if (value >= 60 && std::fmod(value, 60) == 0) return {"Labels/INCOME_HOURS", engine::ToString(value / 60)};
    return {"Labels/INCOME_MINUTES", engine::ToString(value)};
  };
  switch (reward.type) {
    case Type::TimeSkip:
      if (const std::optional<int> m = Boosters::RewardManager::ParseInt(reward.amount)) return minutes(*m);
      return std::nullopt;
    case Type::Currency:
      if (reward.subtype != 0) return std::nullopt;
      // Dividing by 6, rounding and dividing by 10 leaves tenths of a minute: 100 seconds give 17
      // / 10 = 1.7.
      if (const std::optional<int> seconds = Boosters::RewardManager::ParseInt(reward.amount))
        return minutes(std::round(*seconds / 6.0) / 10);
      return std::nullopt;
    case Type::CurrencyMultiplier: {
      static const char* const terms[] = {"Labels/MULTIPLY_COINS", "Labels/MULTIPLY_HEARTS", "Labels/MULTIPLY_CRYSTALS"};
      if (reward.subtype < 0 || reward.subtype > 2) return std::nullopt;
      return std::pair<std::string, std::string>{terms[reward.subtype], reward.amount};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace Minigames
