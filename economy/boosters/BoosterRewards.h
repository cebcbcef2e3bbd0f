#pragma once
// The configuration "BoosterRewards": what each chest (container) type holds,
// the power-up parameters and chances, and the crystals paid for a tile the
// player already owns. The lists are what the file holds; the two maps are
// rebuilt from them after reading (OnAfterDeserialize) and written back into
// them before writing (OnBeforeSerialize).
#include <string>
#include <vector>

#include "framework/shared/BoosterTypes.h"
#include "platform/serial/core/Array.h"
#include "platform/serial/core/Dictionary.h"

namespace Boosters {

struct BoosterRewards {
  // One chest type: its rewards in the order they are granted.
  struct RewardContent {
    serial::Array<RewardType> rewards;
    template <class V>
    void Fields(V& v) {
      v("rewards", rewards);
    }
  };

  struct PowerupConfig {
    PowerUpType type = PowerUpType::Currency;
    std::string formula;  // "{0}" is the value drawn from minValue to maxValue
    int minValue = 0;
    int maxValue = 0;
    template <class V>
    void Fields(V& v) {
      v("type", type);
      v("formula", formula);
      v("minValue", minValue);
      v("maxValue", maxValue);
    }
  };

  struct BoosterChance {
    PowerUpType rewardType = PowerUpType::Currency;
    float rewardChance = 0;  // a weight
    template <class V>
    void Fields(V& v) {
      v("rewardType", rewardType);
      v("rewardChance", rewardChance);
    }
  };

  serial::Array<RewardContent> rewards;  // position: the container type
  std::vector<PowerupConfig> powerups;
  std::vector<BoosterChance> chances;
  int defaultRewards = 0;  // crystals for a tile already owned

  // Not in the file: rebuilt from the lists, in list order (a later entry of
  // the same type replaces the value and keeps the first one's place).
  serial::Dictionary<PowerUpType, PowerupConfig> powerupConfigs;
  serial::Dictionary<PowerUpType, float> rewardChances;

  void OnAfterDeserialize();
  void OnBeforeSerialize();

  template <class V>
  void Fields(V& v) {
    v("rewards", rewards);
    v("powerups", powerups);
    v("chances", chances);
    v("defaultRewards", defaultRewards);
  }
};

}  // namespace Boosters
