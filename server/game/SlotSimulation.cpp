/*
 * Spins in one loop until the paid count is reached and no free spin is left, adding up a
 * SlotReturn whose Rtp() divides the winnings by the bets.
 */
#include "server/game/SlotSimulation.h"

#include <random>

namespace DevServer {

SlotReturn SlotSimulation::Run(const SlotMachine& machine, int64_t paidSpins, uint64_t seed, int lines) {
  std::mt19937_64 rng(seed);
  SlotReturn r;
  int64_t freeLeft = 0;
  // Free spins still owed after the last paid spin are played out too, so that their winnings
  // count against the bet that gave them.
  while (r.paidSpins < paidSpins || freeLeft > 0) {
    const bool free = freeLeft > 0;
    if (free) {
      --freeLeft;
      ++r.freeSpins;
    } else {
      ++r.paidSpins;
      r.bet += lines;
    }
    const SpinOutcome outcome = machine.Spin(rng, 1, lines);
    r.won += outcome.win;
    if (!free && outcome.win > 0) ++r.hits;
    if (outcome.freeSpinsAwarded > 0) {
      ++r.freeSpinTriggers;
      freeLeft += outcome.freeSpinsAwarded;
    }
    r.bonusGames += outcome.bonusGame;
  }
  return r;
}

}  // namespace DevServer
