// hotel_slot_rtp [--spins N] [--seed N]: the return to player of the
// development server's slot machines, by a seeded simulation.
#include <cstdint>
#include <cstdio>
#include <string>

#include "server/game/SlotSimulation.h"

// Runs the simulation twice, for machines without and with the bonus game, and prints a line for
// each. Both runs start from the same seed, so equal arguments repeat the same figures.
int main(int argc, char** argv) {
  int64_t spins = 1000000;
  uint64_t seed = 2024;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    // A value that is no number or is out of range throws from the conversion, and ends in the
    // same usage message as an unknown name.
    try {
      if (name == "--spins") spins = std::stoll(argv[i + 1]);
      else if (name == "--seed") seed = std::stoull(argv[i + 1]);
      else throw std::invalid_argument(name);
    } catch (const std::exception&) {
      std::fprintf(stderr, "usage: hotel_slot_rtp [--spins N] [--seed N]\n");
      return 2;
    }
  }
  for (bool bonus : {false, true}) {
    const DevServer::SlotMachine machine(bonus);
    const DevServer::SlotReturn r = DevServer::SlotSimulation::Run(machine, spins, seed);
    // The rates are per paid spin: 5000 triggers in 1000000 paid spins print as 1 in 200. With no
    // trigger, 0 is printed instead of dividing by zero.
    std::printf("%-22s spins %lld (+%lld free)  return %.4f  hit rate %.3f  free-spin triggers 1 in %.0f  bonus games 1 in %.0f\n",
                bonus ? "Alice, WildWest:" : "the other themes:", static_cast<long long>(r.paidSpins),
                static_cast<long long>(r.freeSpins), r.Rtp(), static_cast<double>(r.hits) / r.paidSpins,
                r.freeSpinTriggers ? static_cast<double>(r.paidSpins) / r.freeSpinTriggers : 0.0,
                r.bonusGames ? static_cast<double>(r.paidSpins) / r.bonusGames : 0.0);
  }
  return 0;
}
