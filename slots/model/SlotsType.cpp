/*
 * Converts slot themes to their names and back through one shared table, so both directions agree,
 * and tells which themes have a bonus game.
 */
#include "slots/model/SlotsType.h"

#include <array>
#include <utility>

namespace Tavrin::MiniGames::Slots::Data {
namespace {

constexpr std::array<std::pair<SlotsType, std::string_view>, 7> kNames{{
    {SlotsType::Nope, "Nope"},
    {SlotsType::Egypt, "Egypt"},
    {SlotsType::Underwater, "Underwater"},
    {SlotsType::RoyalKing, "RoyalKing"},
    {SlotsType::Alice, "Alice"},
    {SlotsType::Heavenly, "Heavenly"},
    {SlotsType::WildWest, "WildWest"},
}};

}  // namespace

std::string ToString(SlotsType type) {
  for (const auto& [value, name] : kNames)
    if (value == type) return std::string(name);
  // A value outside the table, say 42, gives "42", which ParseSlotsType does not read back.
  return std::to_string(static_cast<int>(type));
}

bool HasBonusGame(SlotsType type) { return type == SlotsType::Alice || type == SlotsType::WildWest; }

// "Nope" is in the table and yields a member, so a result does not prove a playable theme.
std::optional<SlotsType> ParseSlotsType(std::string_view name) {
  for (const auto& [value, text] : kNames)
    if (text == name) return value;
  return std::nullopt;
}

}  // namespace Tavrin::MiniGames::Slots::Data
