#pragma once
// What both bonus games share: the draw of the girl who loses the next
// piece of clothing, the win condition, the count-up of a money label, the
// bounds of a win, and the System.Random-like generator that shuffles the
// Alice wheels.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/core/Random.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/Sequence.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

class BonusGameRules {
 public:
  static constexpr int ClothesCount = 4;
  static constexpr float DURATION_INCREASE = 0.5f;

  // Girl 1 loses the next piece for the draw r (0 to 99).
  static bool PickGirl1(int r, int girl1Progress, int girl2Progress);
  // The same with a draw of the engine's generator.
  static bool PickGirl1(int girl1Progress, int girl2Progress);
  static bool IsWon(int girl1Progress, int girl2Progress) {
    return girl1Progress >= ClothesCount && girl2Progress >= ClothesCount;
  }
  // Counts from `start` to `end` over 0.5 s while the label pops (to 1.5 and
  // back); the last value reported is exactly `end`.
  static engine::Sequence MakeAnimationMoneyIncrease(engine::Transform* label, int start, int end,
                                                     std::function<void(int)> valueUpdated);
  // The clamped sum of two wins.
  static int AddWin(int win, int amount);

  // A bonus game pays at most this many times the total stake (bet per line
  // times lines) of the spin that started it; the game server pays no more.
  static constexpr int BonusWinPerStake = 5;
  static int PayLimit(int bet, int lines);
  // The most a game pays after `payingSteps` steps that each added at most
  // `largestAmount`, within `payLimit`; never below 0.
  static int MaxWin(int largestAmount, int payingSteps, int payLimit);
};

// The subtractive generator of the .NET runtime's System.Random.
class SystemRandom {
 public:
  // Seeded from the engine's generator.
  SystemRandom();
  explicit SystemRandom(int seed);
  // A non-negative integer below 2^31 - 1.
  int Next();

 private:
  std::array<int, 56> _seedArray{};
  int _inext = 0;
  int _inextp = 21;
};

// Sorts the items by one key each from `random` (stable), as the wheels are shuffled.
template <class T>
void ShuffleByKeys(std::vector<T>& items, SystemRandom& random) {
  std::vector<std::pair<int, T>> keyed;
  keyed.reserve(items.size());
  for (T& item : items) keyed.emplace_back(random.Next(), std::move(item));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[i].second);
}

}  // namespace Tavrin::MiniGames::Slots::BonusGames
