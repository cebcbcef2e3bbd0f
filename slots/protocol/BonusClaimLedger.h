#pragma once
// The bonus-game wins whose claim the server has not answered yet, kept in the
// key-value store: one claim per theme (the machine plays no spin while a
// claim awaits its answer, so no second bonus game is won before it), under
// "BonusClaim" followed by the theme's name. The match client keeps a claim
// there, and saves, before it sends it, and clears it when the server answers
// it; a claim still open when the slot scene ends or the game quits is sent
// again at the next join of that theme's match. Without a store nothing is kept.
#include <string>

namespace Gameplay::Slots::Server {

class BonusClaimLedger {
 public:
  static constexpr const char* KeyPrefix = "BonusClaim";

  // "BonusClaimAlice" for "Alice".
  static std::string Key(const std::string& slotType);
  // The chips of the theme's open claim; 0 when there is none.
  static int Open(const std::string& slotType);
  // Makes `winAmount` the theme's open claim (0 closes it) and saves.
  static void Keep(const std::string& slotType, int winAmount);
};

}  // namespace Gameplay::Slots::Server
