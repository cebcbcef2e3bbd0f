#pragma once
// The slot themes. The name is the slot's id on the game server and selects
// the theme's templates.
#include <optional>
#include <string>
#include <string_view>

namespace Tavrin::MiniGames::Slots::Data {

enum class SlotsType : int {
  Nope = 0,
  Egypt = 1,
  Underwater = 2,
  RoyalKing = 3,
  Alice = 4,
  Heavenly = 5,
  WildWest = 6,
};

// The member's name; the number as text for a value without one.
std::string ToString(SlotsType type);
// The member of that name (exact case), or none.
std::optional<SlotsType> ParseSlotsType(std::string_view name);
// The theme has a bonus game (Alice and WildWest): only then do its reels
// carry the bonus icon.
bool HasBonusGame(SlotsType type);

}  // namespace Tavrin::MiniGames::Slots::Data
