#pragma once

namespace Gameplay::Reset {

// What a card of the reset bonus pays.
enum class ResetBonusType : int { Chest = 0, Hearts = 1, Diamonds = 2 };

}  // namespace Gameplay::Reset
