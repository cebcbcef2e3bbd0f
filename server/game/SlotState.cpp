/*
 * Keeps each player's slot state in a database row and in a cache over it: Load asks the cache
 * first and queries only on a miss, Save writes the row and then the cache. Two helpers fold the
 * three bonus fields into one integer column and unfold them again.
 */
#include "server/game/SlotState.h"

#include <algorithm>

#include "server/storage/Database.h"
#include "server/storage/Statement.h"

namespace DevServer {
namespace {

// The newline keeps the parts apart: without it "ab" with "c" and "a" with "bc" would share a key.
std::string RowKey(const std::string& userId, const std::string& slot) { return userId + '\n' + slot; }

}  // namespace

// A pending game outranks the paid mark. Its bound is raised to at least 1 because 0 would read
// back as no game: pending with bound 0 is stored as 1 and loads with bound 1.
int SlotStateStore::BonusColumn(const SlotState& s) {
  return s.bonusPending ? std::max(s.bonusBound, 1) : s.bonusPaid ? PaidMark : 0;
}

SlotState SlotStateStore::FromColumns(int freeSpins, int freeSpinBet, int freeSpinLines, int bonus) {
  SlotState s;
  s.freeSpins = freeSpins;
  s.freeSpinBet = freeSpinBet;
  s.freeSpinLines = freeSpinLines;
  s.bonusPending = bonus > 0;
  s.bonusBound = bonus > 0 ? bonus : 0;
  s.bonusPaid = bonus == PaidMark;
  return s;
}

SlotState SlotStateStore::Load(const std::string& userId, const std::string& slot) {
  const std::string key = RowKey(userId, slot);
  if (const SlotState* held = rows_.Find(key)) return *held;
  auto st = db_.Prepare(
      "SELECT free_spins, free_spin_bet, free_spin_lines, bonus_pending FROM slot_state WHERE user_id = ?1 AND slot = ?2");
  st.Bind(1, userId).Bind(2, slot);
  SlotState s;
  if (st.Step()) s = FromColumns(st.Int(0), st.Int(1), st.Int(2), st.Int(3));
  // A player without a row is held as well, as the default state.
  rows_.Hold(key, s);
  return s;
}

void SlotStateStore::Save(const std::string& userId, const std::string& slot, const SlotState& s) {
  const int bonus = BonusColumn(s);
  db_.Prepare(
         "INSERT INTO slot_state (user_id, slot, free_spins, free_spin_bet, free_spin_lines, bonus_pending) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (user_id, slot) DO UPDATE SET free_spins = excluded.free_spins, "
         "free_spin_bet = excluded.free_spin_bet, free_spin_lines = excluded.free_spin_lines, "
         "bonus_pending = excluded.bonus_pending")
      .Bind(1, userId)
      .Bind(2, slot)
      .Bind(3, s.freeSpins)
      .Bind(4, s.freeSpinBet)
      .Bind(5, s.freeSpinLines)
      .Bind(6, bonus)
      .Run();
  // As a Load would read it back.
  rows_.Hold(RowKey(userId, slot), FromColumns(s.freeSpins, s.freeSpinBet, s.freeSpinLines, bonus));
}

}  // namespace DevServer
