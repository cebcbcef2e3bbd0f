/*
 * Holds the arithmetic of the bonus games, which keeps no state, and a seeded number generator,
 * which does. Sums and products of wins are formed in 64 bits and then clamped, so a result is
 * never negative and never wraps past the int range. The generator fills a table from its seed,
 * and each draw then replaces one entry of that table, so the same seed gives the same series.
 */
#include "slots/bonus/BonusGameRules.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

// Girl 1 can get at most three pieces ahead and girl 2 at most two: 3 against 0 always picks girl
// 2, 0 against 2 always picks girl 1, whatever r is. A girl with all four pieces off is passed
// over. With both at four it still returns true, so the win has to be checked before drawing.
bool BonusGameRules::PickGirl1(int r, int girl1, int girl2) {
  return (r < 50 && girl1 < ClothesCount && girl1 - girl2 < 3) || girl2 >= ClothesCount || girl2 - girl1 >= 2;
}

bool BonusGameRules::PickGirl1(int girl1, int girl2) { return PickGirl1(engine::Random::Range(0, 100), girl1, girl2); }

int BonusGameRules::AddWin(int win, int amount) {
  const long long sum = static_cast<long long>(win) + amount;
  return sum > INT_MAX ? INT_MAX : sum < 0 ? 0 : static_cast<int>(sum);
}

// Negative bets or lines count as 0. A bet of 10 on 20 lines gives 10 * 20 * 5 = 1000.
int BonusGameRules::PayLimit(int bet, int lines) {
  const long long limit = static_cast<long long>(std::max(bet, 0)) * std::max(lines, 0) * BonusWinPerStake;
  return limit > INT_MAX ? INT_MAX : static_cast<int>(limit);
}

// With a largest amount of 500, eight steps could add 4000; a limit of 1000 then brings the result
// down to 1000.
int BonusGameRules::MaxWin(int largestAmount, int payingSteps, int payLimit) {
  const long long most = static_cast<long long>(std::max(largestAmount, 0)) * std::max(payingSteps, 0);
  return static_cast<int>(std::clamp<long long>(most, 0, std::max(payLimit, 0)));
}

engine::Sequence BonusGameRules::MakeAnimationMoneyIncrease(engine::Transform* label, int start, int end,
                                                            std::function<void(int)> valueUpdated) {
  const long long range = static_cast<long long>(end) - start;
  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (label) {
    sequence.Insert(0, engine::TransformTweens::Scale(label, 1.5f, 0.15f));
    sequence.Insert(0.15f, engine::TransformTweens::Scale(label, 1.0f, 0.35f));
  }
  // Shared, because the progress and the completion callbacks both need it after this method has
  // returned.
  auto report = std::make_shared<std::function<void(int)>>(std::move(valueUpdated));
  engine::Tween count = engine::Tweens::Float(0, 1, DURATION_INCREASE, [report, start, range](float progress) {
    if (*report) (*report)(static_cast<int>(start + static_cast<long long>(static_cast<double>(range) * progress)));
  });
  count.SetEase(engine::Ease::Linear);
  // Progress values are rounded towards zero and may stop short of the end, so the exact end is
  // reported separately.
  count.OnComplete([report, end] {
    if (*report) (*report)(end);
  });
  sequence.Insert(0, count);
  return sequence;
}

namespace {
// The generator's arithmetic wraps around on overflow, as the original's does.
int WrappingSub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }
}  // namespace

SystemRandom::SystemRandom() : SystemRandom(engine::Random::Range(0, INT_MAX)) {}

SystemRandom::SystemRandom(int seed) {
  constexpr int MBIG = INT_MAX;
  constexpr int MSEED = 161803398;
  // The absolute value of INT_MIN does not fit an int. Since the sign is dropped, seeds 5 and -5
  // give the same series.
  const int subtraction = seed == INT_MIN ? INT_MAX : std::abs(seed);
  int mj = MSEED - subtraction;
  _seedArray[55] = mj;
  int mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so the steps 21, 42, 8 and so on reach each of the slots 1 to 54
    // once. Slot 55 was filled above and slot 0 stays unused.
    const int ii = (21 * i) % 55;
    _seedArray[static_cast<size_t>(ii)] = mk;
    mk = WrappingSub(mj, mk);
    if (mk < 0) mk += MBIG;
    mj = _seedArray[static_cast<size_t>(ii)];
  }
  for (int k = 1; k < 5; ++k)
    for (int i = 1; i < 56; ++i) {
      int& value = _seedArray[static_cast<size_t>(i)];
      // The partner lies 31 slots further on, wrapping within 1 to 55: slot 1 takes 32, slot 25
      // takes 1.
      value = WrappingSub(value, _seedArray[static_cast<size_t>(1 + (i + 30) % 55)]);
      if (value < 0) value += MBIG;
    }
  _inext = 0;
  _inextp = 21;
}

int SystemRandom::Next() {
  constexpr int MBIG = INT_MAX;
  int locINext = _inext;
  int locINextp = _inextp;
  if (++locINext >= 56) locINext = 1;
  if (++locINextp >= 56) locINextp = 1;
  int retVal = WrappingSub(_seedArray[static_cast<size_t>(locINext)], _seedArray[static_cast<size_t>(locINextp)]);
  // Keeps the result strictly below INT_MAX.
  if (retVal == MBIG) retVal--;
  if (retVal < 0) retVal += MBIG;
  _seedArray[static_cast<size_t>(locINext)] = retVal;
  _inext = locINext;
  _inextp = locINextp;
  return retVal;
}

}  // namespace Tavrin::MiniGames::Slots::BonusGames
