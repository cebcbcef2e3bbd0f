#pragma once
// What a player's slot machine of one theme owes across visits, reconnections
// and restarts of the server: the free spins left (played at the bet that won
// them) and a won bonus game whose chips are not reported yet, or the note
// that the last one was paid.
#include <string>

#include "server/storage/RowCache.h"

namespace DevServer {

struct SlotState {
  int freeSpins = 0;
  int freeSpinBet = 0;
  int freeSpinLines = 0;
  bool bonusPending = false;
  // The most a claim of the pending bonus game is paid.
  int bonusBound = 0;
  // The claim of the last bonus game won was paid and no spin was played
  // since: the same claim sent again (its answer lost) pays nothing.
  bool bonusPaid = false;
  bool operator==(const SlotState&) const = default;
};

// One row per player and theme in "slot_state". Its bonus_pending column
// holds the pending game's bound (above 0), 0 without one, or PaidMark when
// the last game's claim was paid. Rows are written only here: each is read
// once and then held as it was saved.
class SlotStateStore {
 public:
  static constexpr int PaidMark = -1;

  explicit SlotStateStore(Database& db) : db_(db), rows_(db) {}
  SlotState Load(const std::string& userId, const std::string& slot);
  void Save(const std::string& userId, const std::string& slot, const SlotState& state);

 private:
  static int BonusColumn(const SlotState& state);
  static SlotState FromColumns(int freeSpins, int freeSpinBet, int freeSpinLines, int bonus);

  Database& db_;
  RowCache<SlotState> rows_;
};

}  // namespace DevServer
