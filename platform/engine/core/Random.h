#pragma once
// The engine's seedable random source. Integer ranges exclude the upper bound,
// float ranges include both ends.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // [minInclusive, maxExclusive); returns min when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  // [min, max], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  // [0, 1], both ends included.
  static float Value();
};

}  // namespace engine
