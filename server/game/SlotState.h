#pragma once
// What a player's slot machine of one theme owes across visits and
// reconnections: the free spins left (played at the bet that won them) and a
// won bonus game whose chips are not reported yet.
#include <string>

namespace DevServer {

class Database;

struct SlotState {
  int freeSpins = 0;
  int freeSpinBet = 0;
  int freeSpinLines = 0;
  bool bonusPending = false;
  // The most a claim of the pending bonus game is paid (kept in bonus_pending).
  int bonusBound = 0;
  bool operator==(const SlotState&) const = default;
};

class SlotStateStore {
 public:
  explicit SlotStateStore(Database& db) : db_(db) {}
  SlotState Load(const std::string& userId, const std::string& slot);
  void Save(const std::string& userId, const std::string& slot, const SlotState& state);

 private:
  Database& db_;
};

}  // namespace DevServer
