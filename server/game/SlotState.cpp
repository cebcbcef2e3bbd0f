#include "server/game/SlotState.h"

#include <algorithm>

#include "server/storage/Database.h"
#include "server/storage/Statement.h"

namespace DevServer {

SlotState SlotStateStore::Load(const std::string& userId, const std::string& slot) {
  auto st = db_.Prepare(
      "SELECT free_spins, free_spin_bet, free_spin_lines, bonus_pending FROM slot_state WHERE user_id = ?1 AND slot = ?2");
  st.Bind(1, userId).Bind(2, slot);
  SlotState s;
  if (st.Step()) {
    s.freeSpins = st.Int(0);
    s.freeSpinBet = st.Int(1);
    s.freeSpinLines = st.Int(2);
    const int bonus = st.Int(3);
    s.bonusPending = bonus > 0;
    s.bonusBound = bonus > 0 ? bonus : 0;
    s.bonusPaid = bonus == PaidMark;
  }
  return s;
}

void SlotStateStore::Save(const std::string& userId, const std::string& slot, const SlotState& s) {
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
      .Bind(6, s.bonusPending ? std::max(s.bonusBound, 1) : s.bonusPaid ? PaidMark : 0)
      .Run();
}

}  // namespace DevServer
