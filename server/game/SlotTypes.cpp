/*
 * Compares theme names exactly, case included, with fixed lists, so "alice" is not valid.
 * HasBonusGame does not check validity first: an unknown name simply gives false.
 */
#include "server/game/SlotTypes.h"

#include <array>
#include <string_view>

namespace DevServer {

bool SlotTypes::IsValid(const std::string& name) {
  static constexpr std::array<std::string_view, 6> kNames{"Egypt", "Underwater", "RoyalKing",
                                                          "Alice", "Heavenly",   "WildWest"};
  for (auto n : kNames)
    if (n == name) return true;
  return false;
}

bool SlotTypes::HasBonusGame(const std::string& name) { return name == "Alice" || name == "WildWest"; }

}  // namespace DevServer
