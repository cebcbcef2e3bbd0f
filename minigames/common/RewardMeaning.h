#pragma once
// What the number of a reward tile means where its picture does not say it:
// coins are paid as seconds of the rooms' income, a time skip in minutes of
// it, and a multiplier multiplies one currency.
#include <optional>
#include <string>
#include <utility>

#include "economy/boosters/records/WheelConfig.h"

namespace Minigames {

// A localisation term and its argument; none where the picture's unit holds.
std::optional<std::pair<std::string, std::string>> RewardMeaning(const UI::Windows::Wheel::WheelConfig::Reward& reward);

}  // namespace Minigames
