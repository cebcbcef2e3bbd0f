#pragma once
// The return to player of a slot machine, measured by simulation: `spins`
// paid spins at one chip per line on every line, each free spin they win
// played at no cost as the matches do, with a seeded generator so that a
// run can be repeated. The client-decided bonus game is not counted.
#include <cstdint>

#include "server/game/SlotMachine.h"

namespace DevServer {

struct SlotReturn {
  int64_t paidSpins = 0, freeSpins = 0;
  int64_t bet = 0, won = 0;
  int64_t hits = 0;              // paid spins that won something
  int64_t freeSpinTriggers = 0;  // spins that gave free spins
  int64_t bonusGames = 0;        // spins that started a bonus game
  double Rtp() const { return bet ? static_cast<double>(won) / static_cast<double>(bet) : 0.0; }
};

class SlotSimulation {
 public:
  static SlotReturn Run(const SlotMachine& machine, int64_t paidSpins, uint64_t seed, int lines = 40);
};

}  // namespace DevServer
